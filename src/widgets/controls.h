// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#pragma once

#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QMenu;

// Controls with the behaviour the editor relies on: a change made from
// code calls the control's handler directly, only when the state really
// changes, and its error reaches the caller; a user's input (or Qt's own
// signal, when a plain Qt setter bypasses the ruled method) enters the
// handler through handler_guard::handleEvent.

// An edit box whose text is code page 932 bytes. Typing is limited in
// bytes, may be turned to upper case, and refuses characters that code
// page 932 cannot hold; text set from code is never cut or changed.
// A paste keeps what fits, up to its first line break. A paste, a typed
// key or an input method's commit holding a character code page 932
// cannot hold is refused with a tooltip naming it.
class Cp932Edit : public QLineEdit {
    Q_OBJECT
public:
    explicit Cp932Edit(QWidget* parent = nullptr);

    void setTypingLimit(int maxBytes) { maxBytes_ = maxBytes; }
    void setUpperCaseEntry(bool on) { upperCase_ = on; }

    // Setting the bytes it already holds changes nothing (the selection
    // stays); new text shows from its first character.
    void setBytes(const std::string& bytes);
    // The bytes last set when the text was not edited since, so text that
    // was not valid code page 932 survives unchanged; else the typed text.
    std::string bytes() const;

    // Called with the typed character for Return (13); setting it to 0
    // swallows the key.
    std::function<void(char&)> onKeyPress;

    // Pastes the clipboard (or the X11 selection) by the box's rules.
    void paste(QClipboard::Mode mode = QClipboard::Clipboard);
    // When set, turns a pasted text into what the box takes, before the
    // rules above; an input method's commit then counts as a paste.
    // Typed keys do not pass here.
    std::function<QString(const QString&)> tidyPaste;
    // Called with the box's context menu before it opens, to add the
    // window's own entries.
    std::function<void(QMenu&)> onContextMenu;
    // The menu a right click opens: the standard entries, Paste going
    // through paste(), then the window's own.
    QMenu* createContextMenu();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    class Validator;
    QString entered(const QString& text) const;
    // What a paste puts into the box: tidied, in the box's case, as much
    // as fits beside the text it keeps. Nothing, with the tooltip, when it
    // holds a character code page 932 cannot hold.
    std::optional<QString> pastedText(const QString& text);
    // False, with the tooltip naming the character, when text holds one
    // that code page 932 cannot hold.
    bool storableOrNamed(const QString& text);
    Validator* validator_ = nullptr;
    int maxBytes_ = 0;
    bool upperCase_ = false;
    std::string bytes_;
    QString textOfBytes_;
    QString accepted_;
};

class RuledCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit RuledCheckBox(const QString& text, QWidget* parent = nullptr);
    // Calls onClick when the state changes.
    void setState(bool checked);
    std::function<void()> onClick;

protected:
    // A user's click changes the state as part of its handling.
    void nextCheckState() override;
    // The whole control takes the click, not only the mark and the caption.
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

class RadioSet;

// A radio button whose check goes through its RadioSet. A click on the
// checked button changes nothing.
class RuledRadioButton : public QRadioButton {
    Q_OBJECT
public:
    RuledRadioButton(const QString& text, QWidget* parent = nullptr);
    std::function<void()> onClick;

protected:
    void nextCheckState() override;
    // The whole control takes the click, not only the mark and the caption.
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }

private:
    friend class RadioSet;
    RadioSet* set_ = nullptr;
};

// Mutually exclusive buttons that can all stand unchecked. Checking one
// from code or by a click unchecks the others silently and then runs its
// click handling; unchecking runs nothing.
class RadioSet {
public:
    void add(RuledRadioButton* button);
    void check(RuledRadioButton* button);
    // Leaves only button checked and runs its click handling, also when it
    // was checked already: the same as unchecking all and checking it, but
    // without toggling (and repainting) the button in between.
    void select(RuledRadioButton* button);
    void uncheck(RuledRadioButton* button);
    // -1 when none is checked.
    int checkedIndex() const;

private:
    std::vector<RuledRadioButton*> buttons_;
};

// A captioned group of items, one of which is always selected.
class ItemRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    ItemRadioGroup(const QString& caption, const QStringList& items, QWidget* parent = nullptr);
    int itemIndex() const { return set_.checkedIndex(); }
    // Calls onClick when the index changes.
    void setItemIndex(int index);
    void setItemEnabled(int index, bool enabled);
    RuledRadioButton* item(int index) const { return items_.at(static_cast<std::size_t>(index)); }
    std::function<void()> onClick;
    // Where the caption is written, on the frame's top line.
    QRect captionRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The group is one tab stop, at its checked item.
    void updateTabStop();

    RadioSet set_;
    std::vector<RuledRadioButton*> items_;
};

// A horizontal bar 0..255. A position set from code is clamped and runs
// onChange only when it changes; a user move (key, wheel, a click in the
// channel, a drag) runs it for each step, also a step that cannot move
// the bar at the end of its range, and once more when a drag ends.
class RuledTrackBar : public QSlider {
    Q_OBJECT
public:
    explicit RuledTrackBar(QWidget* parent = nullptr);
    void setPosition(int position);
    std::function<void()> onChange;

protected:
    // A user's move changes the position as part of its handling.
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void changed();
};
