// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#include "widgets/controls.h"

#include "cp932/cp932.h"
#include "widgets/picture_cache_style.h"
#include "widgets/handler_guard.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QStyleOptionSlider>
#include <QToolTip>
#include <qdrawutil.h>
#include <QValidator>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

namespace {

struct Measure {
    int bytes = 0;
    int unencodable = 0;
};

// Bytes of one character in code page 932; 0 when it has no place in a
// one-line box of code page 932 text. A line break has a code page 932
// form, but no place in a one-line box.
int encodedSize(char32_t ch)
{
    const auto encoded = ch == U'\n' || ch == U'\r' ? std::nullopt : cp932::encode(QString::fromUcs4(&ch, 1));
    return encoded ? static_cast<int>(encoded->size()) : 0;
}

Measure measure(const QString& text)
{
    Measure m;
    for (const char32_t ch : text.toUcs4()) {
        const int size = encodedSize(ch);
        m.bytes += size ? size : 1;
        m.unencodable += size ? 0 : 1;
    }
    return m;
}

QString upperAscii(QString text)
{
    for (QChar& ch : text) {
        if (ch >= QLatin1Char('a') && ch <= QLatin1Char('z'))
            ch = ch.toUpper();
    }
    return text;
}

// The text a paste brings: up to its first line break, as in a one-line box.
QString firstLine(const QString& text)
{
    const auto end = std::find_if(text.begin(), text.end(),
                                  [](QChar ch) { return ch == QLatin1Char('\r') || ch == QLatin1Char('\n'); });
    return text.left(end - text.begin());
}

// A key's text, not a control key's (Return, Backspace, Escape...).
bool isPrintable(const QString& text)
{
    const QList<uint> chars = text.toUcs4();
    return !chars.isEmpty()
           && std::none_of(chars.begin(), chars.end(), [](uint ch) { return ch < 0x20 || ch == 0x7F; });
}

// Names a character that a paste cannot store, and its code point.
QString unstorableNote(char32_t ch)
{
    const QString code = QString::number(static_cast<uint>(ch), 16).toUpper().rightJustified(4, QLatin1Char('0'));
    return QStringLiteral("「%1」（U+%2）は保存できない文字です。").arg(QString::fromUcs4(&ch, 1), code);
}

// Qt announces a button that is not auto-exclusive as a check box; these
// are one-of-many choices all the same.
class AccessibleRadio : public QAccessibleWidget {
public:
    explicit AccessibleRadio(QWidget* w) : QAccessibleWidget(w, QAccessible::RadioButton) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && button()->accessibleName().isEmpty())
            return QString(button()->text()).remove(QLatin1Char('&'));
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = button()->isChecked();
        return s;
    }

    QStringList actionNames() const override
    {
        return QStringList(pressAction()) << QAccessibleWidget::actionNames();
    }
    void doAction(const QString& name) override
    {
        if (name != pressAction())
            QAccessibleWidget::doAction(name);
        else if (button()->isEnabled())
            button()->click();
    }

private:
    QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }
};

QAccessibleInterface* radioAccessibility(const QString& className, QObject* object)
{
    if (className == QLatin1String("RuledRadioButton") && object && object->isWidgetType())
        return new AccessibleRadio(static_cast<QWidget*>(object));
    return nullptr;
}

void installRadioAccessibility()
{
    static const bool installed = (QAccessible::installFactory(radioAccessibility), true);
    Q_UNUSED(installed);
}

} // namespace

// Judges each candidate text against the last text the box accepted, so
// that only what is being added is refused and deleting always works.
class Cp932Edit::Validator : public QValidator {
public:
    explicit Validator(Cp932Edit* edit) : QValidator(edit), edit_(edit) {}
    bool bypass = false;

    State validate(QString& input, int&) const override
    {
        if (bypass)
            return Acceptable;
        // Keys, input methods and pastes arrive in upper case already,
        // keeping the undo history; a drop is turned here.
        if (edit_->upperCase_)
            input = upperAscii(input);
        // Qt has put the candidate into the box already; compare with the
        // text it held before.
        const Measure before = measure(edit_->accepted_);
        const Measure after = measure(input);
        if (after.unencodable > before.unencodable)
            return Invalid;
        if (edit_->maxBytes_ > 0 && after.bytes > edit_->maxBytes_ && after.bytes > before.bytes)
            return Invalid;
        return Acceptable;
    }

private:
    Cp932Edit* edit_;
};

Cp932Edit::Cp932Edit(QWidget* parent) : QLineEdit(parent)
{
    setStyle(PictureCacheStyle::instance());
    validator_ = new Validator(this);
    setValidator(validator_);
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) { accepted_ = text; });
}

void Cp932Edit::setBytes(const std::string& bytes)
{
    if (bytes == this->bytes())
        return;
    bytes_ = bytes;
    textOfBytes_ = cp932::toUnicode(bytes);
    // The validator would otherwise fix up the case of text set from code.
    validator_->bypass = true;
    setText(textOfBytes_);
    validator_->bypass = false;
    // As a platform edit box shows a text set from code: from its start.
    setCursorPosition(0);
}

std::string Cp932Edit::bytes() const
{
    const QString current = text();
    if (current == textOfBytes_)
        return bytes_;
    return cp932::encodeLossy(current);
}

QString Cp932Edit::entered(const QString& text) const
{
    return upperCase_ ? upperAscii(text) : text;
}

void Cp932Edit::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && onKeyPress) {
        char key = 13;
        handler_guard::handleEvent([&] { onKeyPress(key); });
        if (key == 0) {
            event->accept();
            return;
        }
    }
    if (event == QKeySequence::Paste) {
        if (!isReadOnly())
            paste();
        event->accept();
        return;
    }
    if (!isReadOnly() && isPrintable(event->text()) && !storableOrNamed(event->text())) {
        event->accept();
        return;
    }
    const QString text = entered(event->text());
    if (text != event->text()) {
        QKeyEvent upper(event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
                        event->nativeVirtualKey(), event->nativeModifiers(), text, event->isAutoRepeat(),
                        static_cast<quint16>(event->count()));
        QLineEdit::keyPressEvent(&upper);
        event->setAccepted(upper.isAccepted());
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void Cp932Edit::inputMethodEvent(QInputMethodEvent* event)
{
    QString commit = event->commitString();
    if (!commit.isEmpty() && !isReadOnly()) {
        if (tidyPaste)
            commit = pastedText(commit).value_or(QString());
        else
            commit = storableOrNamed(commit) ? entered(commit) : QString();
    }
    if (commit != event->commitString())
        event->setCommitString(commit, event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(event);
}

bool Cp932Edit::storableOrNamed(const QString& text)
{
    for (const char32_t ch : text.toUcs4()) {
        if (encodedSize(ch) == 0) {
            QToolTip::showText(mapToGlobal(cursorRect().bottomLeft()), unstorableNote(ch), this);
            return false;
        }
    }
    return true;
}

std::optional<QString> Cp932Edit::pastedText(const QString& text)
{
    const QString pasted = entered(tidyPaste ? tidyPaste(firstLine(text)) : firstLine(text));
    if (!storableOrNamed(pasted))
        return std::nullopt;
    // What stays of the text around the selection, and what fits beside it.
    QString kept = this->text();
    if (hasSelectedText())
        kept.remove(selectionStart(), selectedText().size());
    int room = maxBytes_ > 0 ? maxBytes_ - measure(kept).bytes : INT_MAX;
    QString fitted;
    for (const char32_t ch : pasted.toUcs4()) {
        room -= encodedSize(ch);
        if (room < 0)
            break;
        fitted += QString::fromUcs4(&ch, 1);
    }
    QToolTip::hideText();
    return fitted;
}

void Cp932Edit::paste(QClipboard::Mode mode)
{
    const std::optional<QString> fitted = pastedText(QGuiApplication::clipboard()->text(mode));
    if (fitted && (!fitted->isEmpty() || hasSelectedText()))
        insert(*fitted);
}

void Cp932Edit::mouseReleaseEvent(QMouseEvent* event)
{
    // The X11 selection pasted with the middle button follows the same rules.
    if (event->button() == Qt::MiddleButton && !isReadOnly()
        && QGuiApplication::clipboard()->supportsSelection()) {
        // The press has put the cursor where the text goes.
        deselect();
        paste(QClipboard::Selection);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

QMenu* Cp932Edit::createContextMenu()
{
    QMenu* menu = createStandardContextMenu();
    // The entry that Qt binds to its own paste.
    for (QAction* action : menu->actions()) {
        if (disconnect(action, SIGNAL(triggered()), this, SLOT(paste()))) {
            action->setObjectName(QStringLiteral("edit-paste"));
            connect(action, &QAction::triggered, this, [this] { paste(); });
        }
    }
    if (onContextMenu)
        onContextMenu(*menu);
    return menu;
}

void Cp932Edit::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

RuledCheckBox::RuledCheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent)
{
    // Only a change that bypasses setState gets here (a plain Qt setter,
    // an assistive tool's toggle): an event of its own.
    connect(this, &QCheckBox::toggled, this, [this] {
        if (onClick)
            handler_guard::handleEvent(onClick);
    });
}

// The state a handler starts from is the one before the user's change.
void RuledCheckBox::nextCheckState()
{
    handler_guard::handleEvent([this] { setState(!isChecked()); });
}

void RuledCheckBox::setState(bool checked)
{
    if (checked == isChecked())
        return;
    {
        const QSignalBlocker quiet(this);
        setChecked(checked);
    }
    if (onClick)
        onClick();
}

RuledRadioButton::RuledRadioButton(const QString& text, QWidget* parent) : QRadioButton(text, parent)
{
    // The set keeps them exclusive; Qt's own exclusivity would forbid
    // leaving all unchecked and would make the group a single tab stop.
    setAutoExclusive(false);
    installRadioAccessibility();
}

void RuledRadioButton::nextCheckState()
{
    if (!isChecked() && set_)
        handler_guard::handleEvent([this] { set_->check(this); });
}

void RadioSet::add(RuledRadioButton* button)
{
    button->set_ = this;
    buttons_.push_back(button);
}

void RadioSet::check(RuledRadioButton* button)
{
    if (!button->isChecked())
        select(button);
}

void RadioSet::select(RuledRadioButton* button)
{
    for (RuledRadioButton* other : buttons_) {
        if (other != button)
            other->setChecked(false);
    }
    button->setChecked(true);
    if (button->onClick)
        button->onClick();
}

void RadioSet::uncheck(RuledRadioButton* button)
{
    button->setChecked(false);
}

int RadioSet::checkedIndex() const
{
    const auto it = std::find_if(buttons_.begin(), buttons_.end(),
                                 [](const RuledRadioButton* b) { return b->isChecked(); });
    return it == buttons_.end() ? -1 : static_cast<int>(it - buttons_.begin());
}

ItemRadioGroup::ItemRadioGroup(const QString& caption, const QStringList& items, QWidget* parent)
    : QGroupBox(caption, parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 2, 8, 2);
    layout->setSpacing(0);
    for (const QString& text : items) {
        auto* item = new RuledRadioButton(text, this);
        item->onClick = [this] {
            if (onClick)
                onClick();
        };
        layout->addWidget(item);
        set_.add(item);
        items_.push_back(item);
    }
    if (!items_.empty())
        items_.front()->setChecked(true);
    for (RuledRadioButton* item : items_) {
        item->installEventFilter(this);
        connect(item, &QAbstractButton::toggled, this, &ItemRadioGroup::updateTabStop);
    }
    updateTabStop();
}

void ItemRadioGroup::updateTabStop()
{
    // The other items still take a click, which focuses them first.
    for (RuledRadioButton* item : items_)
        item->setFocusPolicy(item->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
}

bool ItemRadioGroup::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QGroupBox::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    int step = 0;
    if (key->key() == Qt::Key_Down || key->key() == Qt::Key_Right)
        step = 1;
    else if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Left)
        step = -1;
    if (step == 0 || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return QGroupBox::eventFilter(watched, event);
    // An arrow goes round the enabled items and selects the one it reaches,
    // as a click on it does: the focus first, then the selection.
    const auto count = static_cast<int>(items_.size());
    const auto from = std::find(items_.begin(), items_.end(), watched);
    if (from == items_.end())
        return false;
    const int at = static_cast<int>(from - items_.begin());
    for (int i = 1; i < count; ++i) {
        RuledRadioButton* next = item(((at + step * i) % count + count) % count);
        if (next->isEnabled()) {
            next->setFocus(Qt::TabFocusReason);
            handler_guard::handleEvent([this, next] { set_.check(next); });
            break;
        }
    }
    return true;
}

QRect ItemRadioGroup::captionRect() const
{
    const QFontMetrics metrics = fontMetrics();
    return {8, 0, metrics.horizontalAdvance(title()), metrics.height()};
}

void ItemRadioGroup::paintEvent(QPaintEvent*)
{
    // An etched frame, like the window's other panels. The style's own
    // group frame is a picture, and loading it makes the image reader open
    // every image format plug-in, which took longer than the whole frame.
    QPainter painter(this);
    const QRect caption = captionRect();
    qDrawShadeRect(&painter, rect().adjusted(0, caption.center().y(), 0, 0), palette(), true, 1, 0);
    painter.fillRect(caption.adjusted(-2, 0, 2, 0), palette().window());
    style()->drawItemText(&painter, caption, Qt::AlignLeft | Qt::AlignVCenter, palette(), isEnabled(), title(),
                          QPalette::WindowText);
}

void ItemRadioGroup::setItemIndex(int index)
{
    set_.check(item(index));
}

void ItemRadioGroup::setItemEnabled(int index, bool enabled)
{
    item(index)->setEnabled(enabled);
}

RuledTrackBar::RuledTrackBar(QWidget* parent) : QSlider(Qt::Horizontal, parent)
{
    setRange(0, 255);
    setSingleStep(1);
    setPageStep(16);
    setTickInterval(16);
    setTickPosition(QSlider::TicksBelow);
    // A user's move, or a plain Qt setter: an event of its own.
    connect(this, &QSlider::valueChanged, this, &RuledTrackBar::changed);
    connect(this, &QSlider::sliderReleased, this, &RuledTrackBar::changed);
    // A user's step reports even when it cannot move the bar; a step that
    // moves it reports through valueChanged, once the value is in place.
    connect(this, &QSlider::actionTriggered, this, [this](int action) {
        const bool dragging = action == SliderMove && isSliderDown();
        if (!dragging && sliderPosition() == value())
            changed();
    });
}

void RuledTrackBar::setPosition(int position)
{
    position = std::clamp(position, minimum(), maximum());
    if (position == value())
        return;
    {
        const QSignalBlocker quiet(this);
        setValue(position);
    }
    if (onChange)
        onChange();
}

bool RuledTrackBar::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::Wheel:
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
    case QEvent::Timer: { // a held button repeats its step
        bool handled = false;
        handler_guard::handleEvent([&] { handled = QSlider::event(event); });
        return handled;
    }
    default: return QSlider::event(event);
    }
}

void RuledTrackBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOptionSlider option;
    initStyleOption(&option);
    option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
    style()->drawComplexControl(QStyle::CC_Slider, &option, &painter, this);
    // The tick marks alone and as if unfocused: drawn with the groove, the
    // style colours them after its fill and the keyboard focus, so that
    // bars at different positions would not look alike. The thumb still
    // shows the focus.
    option.subControls = QStyle::SC_SliderTickmarks;
    option.state &= ~(QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange);
    style()->drawComplexControl(QStyle::CC_Slider, &option, &painter, this);
}

void RuledTrackBar::changed()
{
    if (onChange)
        handler_guard::handleEvent(onChange);
}
