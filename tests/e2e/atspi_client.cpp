// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#include "e2e/atspi_client.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>

namespace e2e {

namespace {

constexpr int kCallTimeoutMs = 5000;
const QString kAccessible = QStringLiteral("org.a11y.atspi.Accessible");

QDBusMessage call(const QDBusConnection& bus, const QString& service, const QString& path,
                  const QString& interface, const QString& method, const QVariantList& args = {})
{
    QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, method);
    message.setArguments(args);
    return bus.call(message, QDBus::Block, kCallTimeoutMs);
}

// The first value of a reply, or an invalid variant for an error.
QVariant firstValue(const QDBusMessage& reply)
{
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    return reply.arguments().constFirst();
}

int connectionCount = 0;

} // namespace

AtspiClient::~AtspiClient()
{
    if (!busName_.isEmpty())
        QDBusConnection::disconnectFromBus(busName_);
    if (!sessionName_.isEmpty())
        QDBusConnection::disconnectFromBus(sessionName_);
}

QString AtspiClient::connectTo(const QString& sessionBus)
{
    const int n = ++connectionCount;
    sessionName_ = QStringLiteral("e2e-session-%1").arg(n);
    const QDBusConnection session = QDBusConnection::connectToBus(sessionBus, sessionName_);
    if (!session.isConnected())
        return QStringLiteral("no session bus: ") + session.lastError().message();
    // Asking for the address starts the accessibility bus, as a desktop does.
    const QDBusMessage reply = call(session, QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                    QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress"));
    const QString address = firstValue(reply).toString();
    if (address.isEmpty())
        return QStringLiteral("no accessibility bus: ") + reply.errorMessage();
    busName_ = QStringLiteral("e2e-a11y-%1").arg(n);
    const QDBusConnection a11y = QDBusConnection::connectToBus(address, busName_);
    return a11y.isConnected()
               ? QString()
               : QStringLiteral("cannot reach the accessibility bus: ") + a11y.lastError().message();
}

QList<AtspiClient::Reference> AtspiClient::children(const Reference& node) const
{
    QList<Reference> out;
    const QVariant value = firstValue(
        call(QDBusConnection(busName_), node.bus, node.path, kAccessible, QStringLiteral("GetChildren")));
    if (!value.canConvert<QDBusArgument>())
        return out;
    const QDBusArgument list = value.value<QDBusArgument>();
    list.beginArray();
    while (!list.atEnd()) {
        QString bus;
        QDBusObjectPath path;
        list.beginStructure();
        list >> bus >> path;
        list.endStructure();
        out.append({bus, path.path()});
    }
    list.endArray();
    return out;
}

std::optional<AtspiClient::Reference> AtspiClient::application(qint64 pid) const
{
    const QDBusConnection bus(busName_);
    const Reference registry{QStringLiteral("org.a11y.atspi.Registry"),
                             QStringLiteral("/org/a11y/atspi/accessible/root")};
    for (const Reference& app : children(registry)) {
        const QVariant owner = firstValue(
            call(bus, QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                 QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetConnectionUnixProcessID"), {app.bus}));
        if (owner.isValid() && owner.toLongLong() == pid)
            return app;
    }
    return std::nullopt;
}

void AtspiClient::collect(const Reference& node, const QString& window, int depth,
                          QList<AccessibleElement>& out) const
{
    const QDBusConnection bus(busName_);
    AccessibleElement element;
    element.name = firstValue(call(bus, node.bus, node.path, QStringLiteral("org.freedesktop.DBus.Properties"),
                                   QStringLiteral("Get"), {kAccessible, QStringLiteral("Name")}))
                       .value<QDBusVariant>()
                       .variant()
                       .toString();
    element.role
        = firstValue(call(bus, node.bus, node.path, kAccessible, QStringLiteral("GetRoleName"))).toString();
    const QStringList interfaces
        = firstValue(call(bus, node.bus, node.path, kAccessible, QStringLiteral("GetInterfaces"))).toStringList();
    if (interfaces.contains(QStringLiteral("org.a11y.atspi.Text")))
        element.text = firstValue(call(bus, node.bus, node.path, QStringLiteral("org.a11y.atspi.Text"),
                                       QStringLiteral("GetText"), {0, -1}))
                           .toString();
    // Depth 1 holds the application's top-level windows.
    element.window = depth == 1 ? element.name : window;
    out.append(element);
    for (const Reference& child : children(node))
        collect(child, element.window, depth + 1, out);
}

std::optional<QList<AccessibleElement>> AtspiClient::elementsOf(qint64 pid) const
{
    if (busName_.isEmpty())
        return std::nullopt;
    const std::optional<Reference> app = application(pid);
    if (!app)
        return std::nullopt;
    QList<AccessibleElement> out;
    collect(*app, QString(), 0, out);
    return out;
}

} // namespace e2e
