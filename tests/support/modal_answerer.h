// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#pragma once

// Answers the modal windows that open while a test drives a window.

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <functional>
#include <vector>

namespace testsupport {

// Answers every modal window that opens while it lives, as a user would:
// a message box with the button `answer` (OK, or its first button, when
// it has not that one), any other dialog by accepting it unless
// `onDialog` takes it.
class ModalAnswerer : public QObject {
public:
    struct Seen {
        QString title;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons buttons;
        bool messageBox = false;
    };
    std::vector<Seen> seen; // each message box, and each dialog it accepted

    QMessageBox::StandardButton answer = QMessageBox::Ok;
    // When set, runs with each open message box before it is answered.
    std::function<void(QMessageBox&)> onMessage;
    // When set, gets every other modal dialog instead, to answer or to
    // leave open for a helper of its own.
    std::function<void(QDialog&)> onDialog;

    ModalAnswerer()
    {
        timer_.setInterval(5);
        connect(&timer_, &QTimer::timeout, this, &ModalAnswerer::poll);
        timer_.start();
    }

    // The texts and the captions of the message boxes, in order.
    std::vector<QString> messages() const { return messageField(&Seen::text); }
    std::vector<QString> messageTitles() const { return messageField(&Seen::title); }

private:
    void poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            seen.push_back({box->windowTitle(), box->text(), box->icon(), box->standardButtons(), true});
            if (onMessage)
                onMessage(*box);
            QAbstractButton* button = box->button(answer);
            if (!button)
                button = box->button(QMessageBox::Ok);
            QTest::mouseClick(button ? button : box->buttons().value(0), Qt::LeftButton);
        } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            if (onDialog) {
                onDialog(*dialog);
                return;
            }
            seen.push_back({dialog->windowTitle(), {}, QMessageBox::NoIcon, {}, false});
            dialog->accept();
        }
    }

    std::vector<QString> messageField(QString Seen::*field) const
    {
        std::vector<QString> out;
        for (const Seen& s : seen) {
            if (s.messageBox)
                out.push_back(s.*field);
        }
        return out;
    }

    QTimer timer_;
};

} // namespace testsupport
