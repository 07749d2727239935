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
class OutOfRangeDialog : public QDialog {
    Q_OBJECT
public:
    explicit OutOfRangeDialog(QWidget* parent = nullptr);

    // Shows the dialog modally for the rejected text and returns when the
    // user has closed it; the main window gets its activation back.
    void report(const std::string& rejectedText);

    QLabel* messageLabel;
    QLabel* inputCaption;
    QLineEdit* inputEdit;
    QPushButton* okButton;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showRejectedText();
    std::string rejectedText_;
};
