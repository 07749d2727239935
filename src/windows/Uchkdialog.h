// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#pragma once

#include <QDialog>

#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

// The out-of-range dialog: shows a rejected colour text and says that
// white was set instead. Closing it in any way gives the same outcome.
class TForm2 : public QDialog {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);

    // Shows the dialog modally for the rejected text and returns when the
    // user has closed it; the main window gets its activation back.
    void report(const std::string& inputClr);

    QLabel* Label1;
    QLabel* Label2;
    QLineEdit* Edit1;
    QPushButton* BitBtn1;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormShow();
    std::string inputClr_;
};
