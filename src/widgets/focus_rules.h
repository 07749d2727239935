// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#pragma once

#include <QObject>

#include <functional>
#include <map>

class QWidget;

// The focus as the editor relies on it. The window records its focused
// control itself: a request first records the new control, then runs the
// Exit handling of the control left and the Enter handling of the control
// entered, synchronously, as plain calls: an error of the Exit handling
// ends the move before the Enter. A request for the recorded control does
// nothing. Changes of the window's activation (a dialog opening or
// closing, another application) run neither.
class FocusRules : public QObject {
    Q_OBJECT
public:
    explicit FocusRules(QWidget* window);

    void setHandlers(QWidget* control, std::function<void()> enter, std::function<void()> exit);

    // The control that the window's first activation focuses.
    void setFirstFocus(QWidget* control);
    // Runs once the first activation's focus and its Enter handling are done.
    std::function<void()> afterFirstActivation;

    // A focus request from code. A disabled or hidden control cannot take
    // the focus: asking for it is an error.
    void requestFocus(QWidget* control);

    QWidget* focused() const { return focused_; }
    // True once the window's first focus and its Enter handling are done.
    bool firstFocusDone() const { return firstFocusDone_; }

signals:
    // When firstFocusDone() becomes true.
    void firstFocusHandled();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Handlers {
        std::function<void()> enter;
        std::function<void()> exit;
    };
    void move(QWidget* control, bool selectAll);
    void markFirstFocusDone();
    void run(QWidget* control, std::function<void()> Handlers::*which);

    QWidget* window_;
    QWidget* firstFocus_ = nullptr;
    QWidget* focused_ = nullptr;
    bool activated_ = false;
    bool firstFocusDone_ = false;
    bool requesting_ = false;
    std::map<QWidget*, Handlers> handlers_;
};
