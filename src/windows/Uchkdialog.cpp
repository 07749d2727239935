// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#include "windows/Uchkdialog.h"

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

TForm2::TForm2(QWidget* parent) : QDialog(parent)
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
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(font19);
    Label1->setTextFormat(Qt::PlainText);
    Label1->setWordWrap(false);
    Label1->move(8, 16);
    Label1->resize(449, 73);

    Label2 = new QLabel(QStringLiteral("入力値　：　"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFont(font19);
    Label2->setGeometry(40, 104, 93, 19);

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setFont(font19);
    Edit1->setReadOnly(true);
    Edit1->setGeometry(162, 104, 121, 27);

    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(184, 152, 75, 25);
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);

    setTabOrder(Edit1, BitBtn1);
    Edit1->setFocus();
}

void TForm2::report(const std::string& inputClr)
{
    inputClr_ = inputClr;
    execModal(*this);
}

void TForm2::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TForm2::keyPressEvent(QKeyEvent* event)
{
    // The dialog has no cancel button: Escape does nothing.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TForm2::FormShow()
{
    Edit1->setText(cp932::toUnicode(inputClr_));
    Label1->setText(QString::fromUtf8(kMessage));
    Label1->adjustSize();
}
