#include "platform/handler_guard.h"

#include "platform/cp932.h"

#include <QApplication>
#include <QMessageBox>

#include <exception>

namespace handler_guard {
namespace {

int depth = 0;
std::exception_ptr pending;

} // namespace

QString currentErrorText()
{
    try {
        throw;
    } catch (const std::exception& e) {
        return cp932::toUnicode(e.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

void showError(const QString& text)
{
    QString shown = text;
    if (!shown.isEmpty() && shown.back() > QLatin1Char('.'))
        shown += QLatin1Char('.');
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Tintbox"), shown, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void runHandler(const std::function<void()>& handler)
{
    ++depth;
    try {
        handler();
        if (depth == 1)
            rethrowPending();
    } catch (...) {
        if (depth > 1) {
            pending = std::current_exception();
        } else {
            pending = nullptr;
            const QString text = currentErrorText();
            --depth;
            showError(text);
            return;
        }
    }
    --depth;
}

void rethrowPending()
{
    if (pending)
        std::rethrow_exception(std::exchange(pending, nullptr));
}

} // namespace handler_guard
