// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#include "windows/out_of_range_dialog.h"

#include "cp932/cp932.h"
#include "widgets/fonts.h"
#include "widgets/modal.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Three lines joined by LF; 114 bytes in code page 932.
const char* const kMessage = "　規格外の値が入力されたため、\n"
                             "データをFFFFFFにセットしました。\n"
                             "　色指定は（000000～FFFFFF）の範囲で行って下さい。";

// The designed outer size less a 4-pixel frame and a 23-pixel title bar.
constexpr QSize kClientSize(473 - 8, 224 - 27);

} // namespace

OutOfRangeDialog::OutOfRangeDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("色指定エラー"));
    setFont(fonts::pixelFont(fonts::gothic(), 12));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
    setModal(true);
    resize(kClientSize);
    move(483, 222);

    const QFont font19 = fonts::pixelFont(fonts::gothic(), 19);
    messageLabel = new QLabel(this);
    messageLabel->setObjectName(QStringLiteral("Label1"));
    messageLabel->setFont(font19);
    messageLabel->setTextFormat(Qt::PlainText);
    messageLabel->setWordWrap(false);
    messageLabel->move(8, 16);
    messageLabel->resize(449, 73);

    inputCaption = new QLabel(QStringLiteral("入力値　：　"), this);
    inputCaption->setObjectName(QStringLiteral("Label2"));
    inputCaption->setFont(font19);
    inputCaption->setGeometry(40, 104, 93, 19);

    inputEdit = new QLineEdit(this);
    inputEdit->setObjectName(QStringLiteral("Edit1"));
    inputEdit->setFont(font19);
    inputEdit->setReadOnly(true);
    inputEdit->setGeometry(162, 104, 121, 27);

    okButton = new QPushButton(QStringLiteral("OK"), this);
    okButton->setObjectName(QStringLiteral("BitBtn1"));
    okButton->setGeometry(184, 152, 75, 25);
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);

    setTabOrder(inputEdit, okButton);
    inputEdit->setFocus();
}

void OutOfRangeDialog::report(const std::string& rejectedText)
{
    rejectedText_ = rejectedText;
    execModal(*this);
}

void OutOfRangeDialog::showEvent(QShowEvent* event)
{
    showRejectedText();
    QDialog::showEvent(event);
}

void OutOfRangeDialog::keyPressEvent(QKeyEvent* event)
{
    // The dialog has no cancel button: Escape does nothing.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void OutOfRangeDialog::showRejectedText()
{
    inputEdit->setText(cp932::toUnicode(rejectedText_));
    messageLabel->setText(QString::fromUtf8(kMessage));
    messageLabel->adjustSize();
}
