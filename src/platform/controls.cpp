#include "platform/controls.h"

#include "platform/cp932.h"
#include "platform/edit_panel_style.h"
#include "platform/handler_guard.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QPainter>
#include <qdrawutil.h>
#include <QValidator>
#include <QVBoxLayout>

#include <algorithm>

namespace {

struct Measure {
    int bytes = 0;
    int unencodable = 0;
};

Measure measure(const QString& text)
{
    Measure m;
    for (const char32_t ch : text.toUcs4()) {
        // A line break has a code page 932 form, but no place in a one-line box.
        const auto encoded = ch == U'\n' || ch == U'\r' ? std::nullopt : cp932::encode(QString::fromUcs4(&ch, 1));
        m.bytes += encoded ? static_cast<int>(encoded->size()) : 1;
        m.unencodable += encoded ? 0 : 1;
    }
    return m;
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

    QStringList actionNames() const override { return QStringList(pressAction()) << QAccessibleWidget::actionNames(); }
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
        if (edit_->upperCase_) {
            for (QChar& ch : input) {
                if (ch >= QLatin1Char('a') && ch <= QLatin1Char('z'))
                    ch = ch.toUpper();
            }
        }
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
    setStyle(EditPanelStyle::instance());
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
}

std::string Cp932Edit::bytes() const
{
    const QString current = text();
    if (current == textOfBytes_)
        return bytes_;
    return cp932::encodeLossy(current);
}

void Cp932Edit::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && onKeyPress) {
        char key = 13;
        handler_guard::runHandler([&] { onKeyPress(key); });
        if (key == 0) {
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

RuledCheckBox::RuledCheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent)
{
    connect(this, &QCheckBox::toggled, this, [this] {
        if (onClick)
            handler_guard::runHandler(onClick);
    });
}

void RuledCheckBox::setState(bool checked)
{
    setChecked(checked);
    handler_guard::rethrowPending();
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
        set_->check(this);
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
        handler_guard::runHandler(button->onClick);
    handler_guard::rethrowPending();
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
    connect(this, &QSlider::valueChanged, this, &RuledTrackBar::changed);
    connect(this, &QSlider::sliderReleased, this, &RuledTrackBar::changed);
}

void RuledTrackBar::setPosition(int position)
{
    position = std::clamp(position, minimum(), maximum());
    if (position == value())
        return;
    setValue(position);
    handler_guard::rethrowPending();
}

void RuledTrackBar::changed()
{
    if (onChange)
        handler_guard::runHandler(onChange);
}
