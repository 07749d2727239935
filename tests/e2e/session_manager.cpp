// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#include "e2e/session_manager.h"

#include "e2e/desktop.h"

#include <QSocketNotifier>

#include <csignal>
#include <cstdlib>
#include <cstring>

// Last: the ICE headers define Bool, Status, True and False as macros.
#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>

// Keeps ICE off the network, as desktop session managers do when they
// serve local clients only; exported by libICE, though not in its headers.
extern "C" int _IceTransNoListen(const char* protocol);

namespace e2e {

namespace {

// The manager that libSM and libICE report to: their callbacks and
// handlers are process-wide, so one manager listens at a time.
SessionManager* current = nullptr;

bool startsWith(const char* text, const char* prefix)
{
    return text && std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// Only a program on this machine may connect, without an ICE cookie of
// the user's: the program runs as another user with a home of its own.
Bool localOnly(char* peer)
{
    return startsWith(peer, "local/") ? True : False;
}

QString yesNo(Bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

// libSM's callbacks for the one client, with the manager as their data.
struct SessionManager::Callbacks {
    static SessionManager& manager(SmPointer data) { return *static_cast<SessionManager*>(data); }

    static Status newClient(SmsConn sms, SmPointer data, unsigned long* mask, SmsCallbacks* callbacks,
                            char** failure)
    {
        SessionManager& self = manager(data);
        if (self.client_) {
            *failure = strdup("this session manager serves one program");
            return 0;
        }
        self.client_ = sms;
        *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask
                | SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask | SmsSaveYourselfDoneProcMask
                | SmsCloseConnectionProcMask | SmsSetPropertiesProcMask | SmsDeletePropertiesProcMask
                | SmsGetPropertiesProcMask;
        callbacks->register_client = {registerClient, data};
        callbacks->interact_request = {interactRequest, data};
        callbacks->interact_done = {interactDone, data};
        callbacks->save_yourself_request = {saveYourselfRequest, data};
        callbacks->save_yourself_phase2_request = {phase2Request, data};
        callbacks->save_yourself_done = {saveYourselfDone, data};
        callbacks->close_connection = {closeConnection, data};
        callbacks->set_properties = {setProperties, data};
        callbacks->delete_properties = {deleteProperties, data};
        callbacks->get_properties = {getProperties, data};
        return 1;
    }

    static Status registerClient(SmsConn sms, SmPointer data, char* previousId)
    {
        SessionManager& self = manager(data);
        self.record(QStringLiteral("RegisterClient previous-ID=%1").arg(QString::fromLatin1(previousId)));
        // This session restores nobody: an earlier id is unknown, and the
        // client asks again without one.
        if (previousId) {
            std::free(previousId);
            return 0;
        }
        char* id = SmsGenerateClientID(sms);
        if (!id)
            return 0;
        SmsRegisterClientReply(sms, id);
        std::free(id);
        self.registered_ = true;
        // A new client first saves its state locally, so that the
        // manager learns how to restart it.
        self.saving_ = true;
        self.checkpoint_ = true;
        SmsSaveYourself(sms, SmSaveLocal, False, SmInteractStyleNone, False);
        return 1;
    }

    static void interactRequest(SmsConn sms, SmPointer data, int dialogType)
    {
        manager(data).record(
            QStringLiteral("InteractRequest dialog-type=%1")
                .arg(dialogType == SmDialogError ? QStringLiteral("Error") : QStringLiteral("Normal")));
        // The only client: its turn to interact is now.
        SmsInteract(sms);
    }

    static void interactDone(SmsConn, SmPointer data, Bool cancelShutdown)
    {
        SessionManager& self = manager(data);
        self.record(QStringLiteral("InteractDone cancel-shutdown=%1").arg(yesNo(cancelShutdown)));
        // The user stopped the logout: every client hears it at once.
        if (cancelShutdown && self.logout_)
            self.cancelShutdown();
    }

    static void saveYourselfRequest(SmsConn, SmPointer data, int saveType, Bool shutdown, int interactStyle,
                                    Bool fast, Bool global)
    {
        manager(data).record(QStringLiteral("SaveYourselfRequest type=%1 shutdown=%2 interact-style=%3 fast=%4 "
                                            "global=%5")
                                 .arg(saveType)
                                 .arg(yesNo(shutdown))
                                 .arg(interactStyle)
                                 .arg(yesNo(fast), yesNo(global)));
    }

    static void phase2Request(SmsConn sms, SmPointer data)
    {
        manager(data).record(QStringLiteral("SaveYourselfPhase2Request"));
        SmsSaveYourselfPhase2(sms);
    }

    static void saveYourselfDone(SmsConn sms, SmPointer data, Bool success)
    {
        SessionManager& self = manager(data);
        self.record(QStringLiteral("SaveYourselfDone success=%1").arg(yesNo(success)));
        self.saving_ = false;
        self.lastSaveDone_ = success != False;
        self.answerEnd_ = self.received_.size();
        // A checkpoint is complete once every client has saved; a logout
        // waits for the test's Die or cancel.
        if (self.checkpoint_)
            SmsSaveComplete(sms);
    }

    static void closeConnection(SmsConn sms, SmPointer data, int count, char** reasons)
    {
        SessionManager& self = manager(data);
        QStringList texts;
        for (int i = 0; i < count; ++i)
            texts << QString::fromLocal8Bit(reasons[i]);
        SmFreeReasons(count, reasons);
        self.record(QStringLiteral("CloseConnection reasons=%1").arg(texts.join(QLatin1Char('|'))));
        IceConn ice = SmsGetIceConnection(sms);
        if (sms == self.client_)
            self.closeClient();
        else
            SmsCleanUp(sms);
        IceSetShutdownNegotiation(ice, False);
        IceCloseConnection(ice);
    }

    static void setProperties(SmsConn, SmPointer data, int count, SmProp** properties)
    {
        QStringList names;
        for (int i = 0; i < count; ++i) {
            names << QString::fromLatin1(properties[i]->name);
            SmFreeProperty(properties[i]);
        }
        std::free(properties);
        manager(data).record(QStringLiteral("SetProperties ") + names.join(QLatin1Char(',')));
    }

    static void deleteProperties(SmsConn, SmPointer data, int count, char** names)
    {
        QStringList texts;
        for (int i = 0; i < count; ++i) {
            texts << QString::fromLatin1(names[i]);
            std::free(names[i]);
        }
        std::free(names);
        manager(data).record(QStringLiteral("DeleteProperties ") + texts.join(QLatin1Char(',')));
    }

    static void getProperties(SmsConn sms, SmPointer data)
    {
        manager(data).record(QStringLiteral("GetProperties"));
        SmsReturnProperties(sms, 0, nullptr);
    }

    // libICE's and libSM's default handlers end the process; here a fault
    // is one more line of what the manager saw.
    static void ioError(IceConn) {}

    static void recordError(const char* protocol, int offendingMinorOpcode, int errorClass, int severity)
    {
        if (current)
            current->record(QStringLiteral("%1 error class=%2 opcode=%3 severity=%4")
                                .arg(QLatin1String(protocol))
                                .arg(errorClass)
                                .arg(offendingMinorOpcode)
                                .arg(severity));
    }

    static void iceError(IceConn, Bool, int offendingMinorOpcode, unsigned long, int errorClass, int severity,
                         IcePointer)
    {
        recordError("ICE", offendingMinorOpcode, errorClass, severity);
    }

    static void smsError(SmsConn, Bool, int offendingMinorOpcode, unsigned long, int errorClass, int severity,
                         SmPointer)
    {
        recordError("XSMP", offendingMinorOpcode, errorClass, severity);
    }
};

SessionManager::SessionManager() = default;

SessionManager::~SessionManager()
{
    closeClient();
    for (Connection& connection : connections_) {
        if (connection.ice) {
            IceSetShutdownNegotiation(connection.ice, False);
            IceCloseConnection(connection.ice);
        }
    }
    connections_.clear();
    listenNotifiers_.clear();
    if (listeners_)
        IceFreeListenObjs(listenerCount_, listeners_);
    if (current == this)
        current = nullptr;
    if (pipeIgnored_)
        ::sigaction(SIGPIPE, &previousPipeAction_, nullptr);
}

QString SessionManager::listen()
{
    if (current)
        return QStringLiteral("another session manager of the test is listening");
    current = this;
    // A program that ends while a message to it is on its way must not
    // end the test: the write fails and the connection is dropped.
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, &previousPipeAction_);
    pipeIgnored_ = true;
    IceSetIOErrorHandler(Callbacks::ioError);
    IceSetErrorHandler(Callbacks::iceError);
    SmsSetErrorHandler(Callbacks::smsError);
    char error[256] = "";
    if (!SmsInitialize("Tintbox tests", "1", Callbacks::newClient, this, localOnly, sizeof error, error))
        return QStringLiteral("XSMP does not start: ") + QString::fromLocal8Bit(error);
    _IceTransNoListen("tcp");
    if (!IceListenForConnections(&listenerCount_, &listeners_, sizeof error, error))
        return QStringLiteral("ICE does not listen: ") + QString::fromLocal8Bit(error);
    QStringList local;
    for (int i = 0; i < listenerCount_; ++i) {
        IceListenObj listener = listeners_[i];
        IceSetHostBasedAuthProc(listener, localOnly);
        char* id = IceGetListenConnectionString(listener);
        if (startsWith(id, "local/"))
            local << QString::fromLatin1(id);
        std::free(id);
        auto notifier = std::make_unique<QSocketNotifier>(IceGetListenConnectionNumber(listener),
                                                          QSocketNotifier::Read);
        connect(notifier.get(), &QSocketNotifier::activated, this, [this, listener] { accept(listener); });
        listenNotifiers_.push_back(std::move(notifier));
    }
    if (local.isEmpty())
        return QStringLiteral("ICE has no local socket");
    address_ = local.join(QLatin1Char(','));
    return {};
}

void SessionManager::accept(IceListenObj listener)
{
    IceAcceptStatus status = IceAcceptSuccess;
    IceConn ice = IceAcceptConnection(listener, &status);
    if (!ice)
        return;
    auto notifier = std::make_unique<QSocketNotifier>(IceConnectionNumber(ice), QSocketNotifier::Read);
    connect(notifier.get(), &QSocketNotifier::activated, this, [this, ice] { process(ice); });
    connections_.push_back({ice, std::move(notifier)});
}

void SessionManager::process(IceConn ice)
{
    switch (IceProcessMessages(ice, nullptr, nullptr)) {
    case IceProcessMessagesConnectionClosed: forget(ice); return;
    case IceProcessMessagesIOError:
        if (client_ && SmsGetIceConnection(client_) == ice) {
            record(QStringLiteral("connection lost"));
            closeClient();
        }
        IceSetShutdownNegotiation(ice, False);
        IceCloseConnection(ice);
        forget(ice);
        return;
    case IceProcessMessagesSuccess:
        if (IceConnectionStatus(ice) == IceConnectRejected) {
            IceSetShutdownNegotiation(ice, False);
            IceCloseConnection(ice);
            forget(ice);
        }
        return;
    }
}

void SessionManager::forget(IceConn ice)
{
    // Its notifier is the one calling: it stays, silent, until the manager goes.
    for (Connection& connection : connections_) {
        if (connection.ice == ice) {
            connection.ice = nullptr;
            connection.notifier->setEnabled(false);
        }
    }
}

void SessionManager::closeClient()
{
    if (!client_)
        return;
    SmsCleanUp(client_);
    client_ = nullptr;
    saving_ = false;
    logout_ = false;
}

bool SessionManager::awaitClient(int timeoutMs)
{
    return pollUntil([&] { return registered_ && !saving_; }, timeoutMs) && client_;
}

bool SessionManager::requestSave(bool shutdown, Interaction interaction)
{
    if (!client_ || !registered_ || saving_ || logout_)
        return false;
    requestStart_ = received_.size();
    lastSaveDone_.reset();
    saving_ = true;
    checkpoint_ = !shutdown;
    logout_ = shutdown;
    SmsSaveYourself(client_, SmSaveBoth, shutdown ? True : False,
                    interaction == Interaction::Any ? SmInteractStyleAny : SmInteractStyleNone, False);
    return true;
}

std::optional<bool> SessionManager::awaitSaveDone(int timeoutMs)
{
    pollUntil([&] { return lastSaveDone_.has_value() || !client_; }, timeoutMs);
    return lastSaveDone_;
}

bool SessionManager::die()
{
    if (!client_ || !logout_ || saving_)
        return false;
    SmsDie(client_);
    logout_ = false;
    return true;
}

bool SessionManager::cancelShutdown()
{
    if (!client_ || !logout_)
        return false;
    SmsShutdownCancelled(client_);
    logout_ = false;
    return true;
}

QStringList SessionManager::answerToLastRequest() const
{
    QStringList replies;
    const qsizetype end = answerEnd_ > requestStart_ ? answerEnd_ : received_.size();
    for (qsizetype i = requestStart_; i < end; ++i) {
        if (!received_[i].startsWith(QLatin1String("SetProperties"))
            && !received_[i].startsWith(QLatin1String("DeleteProperties")))
            replies << received_[i];
    }
    return replies;
}

void SessionManager::record(const QString& message)
{
    received_ << message;
}

} // namespace e2e
