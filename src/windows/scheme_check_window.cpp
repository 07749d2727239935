// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#include "windows/scheme_check_window.h"

#include "cp932/cp932.h"
#include "widgets/fonts.h"
#include "widgets/handler_guard.h"
#include "widgets/window_shortcut.h"
#include "windows/check_cell_delegate.h"
#include "windows/printed_scheme.h"
#include "windows/read_only_table.h"
#include "windows/scheme_check_columns.h"
#include "windows/scheme_fix_texts.h"
#include "windows/tool_window_place.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QSettings>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

using namespace tintbox;

namespace {

struct Simulation {
    Deficiency deficiency;
    const char* name;
};

constexpr Simulation kSimulations[] = {
    {Deficiency::None, "通常"},
    {Deficiency::Protan, "1型色覚（P型）"},
    {Deficiency::Deutan, "2型色覚（D型）"},
    {Deficiency::Tritan, "3型色覚（T型）"},
    {Deficiency::Achromat, "1色覚"},
};

using namespace scheme_check_columns;

const char* const kColumns[] = {"フォーム", "項目", "前景", "背景", "コントラスト比", "判定", "提案", "", "理由"};

const char* const kTargets[] = {"AA", "AAA"};

QString levelText(const std::optional<Rating>& rating)
{
    if (!rating)
        return QStringLiteral("判定不可");
    switch (rating->level) {
    case Level::AAA: return QStringLiteral("AAA");
    case Level::AA: return QStringLiteral("AA");
    case Level::Fail: break;
    }
    return QStringLiteral("不適合");
}

// A tint behind the level's words; the words alone carry the meaning.
QColor levelTint(const std::optional<Rating>& rating)
{
    if (!rating)
        return {0xE0, 0xE0, 0xE0};
    switch (rating->level) {
    case Level::AAA: return {0xC8, 0xF0, 0xC8};
    case Level::AA: return {0xE8, 0xF4, 0xC0};
    case Level::Fail: break;
    }
    return {0xF8, 0xC8, 0xC8};
}

// An entry as the output prints it.
QString printedText(const std::string& entry)
{
    return QLatin1Char('#') + cp932::toUnicode(entry);
}

// The swatch of an entry that stands for a colour; none for one that does not.
QVariant swatchOf(const std::string& entry)
{
    const std::optional<Rgb> colour = ratableColour(entry);
    return colour ? QVariant(QColor(colour->r, colour->g, colour->b)) : QVariant();
}

// The colours of a row as its output prints them, their ratio and level:
// the fields after the form and the role.
QStringList pairFields(const ContrastCheck& check)
{
    return {printedText(check.foreground), printedText(check.background),
            check.rating ? QString::fromLatin1(ratioText(check.rating->ratio)) : QStringLiteral("—"),
            levelText(check.rating)};
}

// Why a row is judged as it is, where that is not the plain rule.
QString toolTipOf(const ContrastCheck& check)
{
    if (check.againstText)
        return QStringLiteral(
            "下線のないリンクも色の差で本文と見分けられるよう、文字色と 3:1 以上の差が要ります。");
    if (check.role == Role::Title)
        return QStringLiteral("タイトルは大きな文字として判定します（AA 3:1、AAA 4.5:1）。");
    return {};
}

// A cell whose accessible name is its whole row, for example
// "フォーム１ タイトル色 16.74 対 1 AAA", with its suggestion and reason.
// Worked out when asked, so that a change elsewhere in the row does not
// repaint this cell.
//
// It holds its own text, swatch and tint, and a change of them tells the
// table nothing: the window repaints and announces all of a refresh's
// changed cells at once. Through the model, each cell's change cost a
// commit as much as painting it.
class RowCell : public QTableWidgetItem {
public:
    // Whether anything the cell shows changed.
    bool show(const QString& text, const QVariant& swatch, const QVariant& tint)
    {
        if (text == text_ && swatch == swatch_ && tint == tint_)
            return false;
        text_ = text;
        swatch_ = swatch;
        tint_ = tint;
        return true;
    }

    QVariant data(int role) const override
    {
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole: return text_;
        case Qt::DecorationRole: return swatch_;
        case Qt::BackgroundRole: return tint_;
        default: break;
        }
        const QTableWidget* table = tableWidget();
        if (role != Qt::AccessibleTextRole || !table)
            return QTableWidgetItem::data(role);
        const auto text = [&](int column) {
            const QTableWidgetItem* cell = table->item(row(), column);
            return cell ? cell->text() : QString();
        };
        const auto spoken = [](QString ratio) {
            return ratio.replace(QStringLiteral(":"), QStringLiteral(" 対 "));
        };
        QStringList words = {text(0), text(1), spoken(text(kRatioColumn)), text(kLevelColumn)};
        for (int column : {kSuggestionColumn, kReasonColumn}) {
            if (!text(column).isEmpty())
                words << spoken(text(column));
        }
        return words.join(QLatin1Char(' '));
    }

private:
    QString text_;
    QVariant swatch_;
    QVariant tint_;
};

// Kept apart from "tintbox.ini", which holds the scheme itself.
QSettings userSettings()
{
    return QSettings(QStringLiteral("tintbox"), QStringLiteral("tintbox"));
}

} // namespace

SchemeCheckWindow::SchemeCheckWindow(const PrintedScheme& scheme, const QWidget& preview, QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Tool), scheme_(scheme), preview_(preview)
{
    setObjectName(QStringLiteral("SchemeCheck"));
    setWindowTitle(QStringLiteral("配色チェック"));
    setFont(fonts::pixelFont(fonts::gothic(), 12));

    auto* chooserLabel = new QLabel(QStringLiteral("色覚シミュレーション（プレビュー）"), this);
    simulationBox = new QComboBox(this);
    simulationBox->setObjectName(QStringLiteral("SimulationBox"));
    for (const Simulation& s : kSimulations)
        simulationBox->addItem(QString::fromUtf8(s.name));
    simulationBox->setAccessibleName(chooserLabel->text());
    chooserLabel->setBuddy(simulationBox);

    auto* targetLabel = new QLabel(QStringLiteral("目標"), this);
    targetBox = new QComboBox(this);
    targetBox->setObjectName(QStringLiteral("TargetBox"));
    for (const char* t : kTargets)
        targetBox->addItem(QString::fromLatin1(t));
    targetBox->setAccessibleName(targetLabel->text());
    targetLabel->setBuddy(targetBox);

    aaaNotice = new QLabel(scheme_fix_texts::linkAndTextAtAaa(), this);
    aaaNotice->setObjectName(QStringLiteral("AaaNotice"));
    aaaNotice->setWordWrap(true);
    aaaNotice->hide();

    table = readOnlyTable(this, QStringLiteral("CheckTable"), QStringLiteral("コントラスト"), 0, kColumns);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    CheckCellDelegate::install(table);
    // Tab goes on to the rows' buttons; the arrow keys move between rows.
    table->setTabKeyNavigation(false);
    table->installEventFilter(this);

    fixAllButton = new QPushButton(QStringLiteral("すべて直す"), this);
    fixAllButton->setObjectName(QStringLiteral("FixAll"));
    fixAllButton->setAccessibleName(fixAllButton->text());
    connect(fixAllButton, &QPushButton::clicked, this,
            [this] { handler_guard::handleEvent([this] { fixAll(); }); });
    undoButton = new QPushButton(QStringLiteral("元に戻す"), this);
    undoButton->setObjectName(QStringLiteral("UndoFix"));
    undoButton->setAccessibleName(undoButton->text());
    undoButton->setEnabled(false);
    connect(undoButton, &QPushButton::clicked, this, [this] { handler_guard::handleEvent([this] { undo(); }); });

    copyButton = new QPushButton(QStringLiteral("Copy"), this);
    copyButton->setObjectName(QStringLiteral("CopyReport"));
    copyButton->setAccessibleName(QStringLiteral("Copy コントラスト"));
    connect(copyButton, &QPushButton::clicked, this,
            [this] { handler_guard::handleEvent([this] { copyReport(); }); });

    auto* layout = new QVBoxLayout(this);
    auto* chooserRow = new QHBoxLayout;
    chooserRow->addWidget(chooserLabel);
    chooserRow->addWidget(simulationBox, 1);
    chooserRow->addSpacing(12);
    chooserRow->addWidget(targetLabel);
    chooserRow->addWidget(targetBox);
    layout->addLayout(chooserRow);
    layout->addWidget(aaaNotice);
    layout->addWidget(table, 1);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(fixAllButton);
    buttonRow->addWidget(undoButton);
    buttonRow->addStretch(1);
    buttonRow->addWidget(copyButton);
    layout->addLayout(buttonRow);
    setTabOrder(simulationBox, targetBox);
    setTabOrder(targetBox, table);
    setTabOrder(table, fixAllButton);
    setTabOrder(fixAllButton, undoButton);
    setTabOrder(undoButton, copyButton);

    addWindowShortcut(this, QKeySequence(QKeySequence::Copy), [this] { copyReport(); });
    addWindowShortcut(this, QKeySequence(QKeySequence::Undo), [this] { undo(); });
    addWindowShortcut(this, QKeySequence(Qt::Key_Escape), [this] { close(); });

    const QSettings settings = userSettings();
    if (restoreGeometry(settings.value(QStringLiteral("SchemeCheck/geometry")).toByteArray()))
        placed_ = true;
    simulationBox->setCurrentIndex(std::clamp(settings.value(QStringLiteral("SchemeCheck/simulation"), 0).toInt(),
                                              0, static_cast<int>(std::size(kSimulations)) - 1));
    connect(simulationBox, &QComboBox::currentIndexChanged, this,
            [this] { handler_guard::handleEvent([this] { simulationChosen(); }); });
    targetBox->setCurrentIndex(std::clamp(settings.value(QStringLiteral("SchemeCheck/target"), 0).toInt(), 0,
                                          static_cast<int>(std::size(kTargets)) - 1));
    connect(targetBox, &QComboBox::currentIndexChanged, this,
            [this] { handler_guard::handleEvent([this] { targetChosen(); }); });
    connect(&scheme_, &PrintedScheme::changed, this, &SchemeCheckWindow::scheduleRefresh);
}

void SchemeCheckWindow::showAndRaise()
{
    if (!isVisible()) {
        if (!placed_) {
            // Large enough for the whole table, where the screen allows.
            const QWidget* mainWindow = parentWidget();
            const QRect screen = mainWindow->screen()->availableGeometry();
            ensurePolished();
            refresh();
            // Every row and column in view without scrolling, unless made
            // smaller. Only this first size follows the table's contents:
            // a table that did would lay the window out again on every
            // change of a cell, for nothing, as a shown window keeps its size.
            table->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
            resize(sizeHint().boundedTo(screen.size()));
            table->setSizeAdjustPolicy(QAbstractScrollArea::AdjustIgnored);
            const QRect preview(preview_.mapToGlobal(QPoint(0, 0)), preview_.size());
            // Its own frame is not there before it is shown; the main
            // window's stands in for it.
            const QSize frame = size() + mainWindow->frameGeometry().size() - mainWindow->size();
            move(placeBeside(screen, mainWindow->frameGeometry(), preview, frame));
            placed_ = true;
        }
        show();
        simulationBox->setFocus(Qt::OtherFocusReason);
    }
    emit simulationChanged(chosenDeficiency());
    raise();
    activateWindow();
}

void SchemeCheckWindow::showEvent(QShowEvent* event)
{
    // It did not follow the outputs while hidden.
    refresh();
    QWidget::showEvent(event);
}

void SchemeCheckWindow::hideEvent(QHideEvent* event)
{
    // The simulation belongs to this window: the preview shows the real
    // colours again once it is closed (not when it is only minimised).
    if (!event->spontaneous()) {
        emit simulationChanged(Deficiency::None);
        QSettings settings = userSettings();
        settings.setValue(QStringLiteral("SchemeCheck/geometry"), saveGeometry());
    }
    QWidget::hideEvent(event);
}

Deficiency SchemeCheckWindow::chosenDeficiency() const
{
    return kSimulations[simulationBox->currentIndex()].deficiency;
}

Target SchemeCheckWindow::target() const
{
    return targetBox->currentIndex() == 1 ? Target::AAA : Target::AA;
}

void SchemeCheckWindow::targetChosen()
{
    refresh();
    QSettings settings = userSettings();
    settings.setValue(QStringLiteral("SchemeCheck/target"), targetBox->currentIndex());
}

void SchemeCheckWindow::simulationChosen()
{
    emit simulationChanged(chosenDeficiency());
    // Kept by its place in the list, so a choice stored before a name was
    // reworded still chooses the same simulation.
    QSettings settings = userSettings();
    settings.setValue(QStringLiteral("SchemeCheck/simulation"), simulationBox->currentIndex());
}

QStringList SchemeCheckWindow::nameFields(const ContrastCheck& check) const
{
    QString name = scheme_.roleName(check.role);
    if (check.againstText)
        name += QStringLiteral("／") + scheme_.roleName(Role::Text);
    return {scheme_fix_texts::formName(check.form), name};
}

QStringList SchemeCheckWindow::fieldsOf(const ContrastCheck& check, const RowFix& fix) const
{
    QStringList fields = nameFields(check) + pairFields(check);
    if (fix.suggestion)
        fields << scheme_fix_texts::suggestion(check, fix);
    return fields;
}

void SchemeCheckWindow::scheduleRefresh()
{
    if (refreshPending_ || !isVisible())
        return;
    refreshPending_ = true;
    QMetaObject::invokeMethod(
        this, [this] { handler_guard::handleEvent([this] { refresh(); }); }, Qt::QueuedConnection);
}

void SchemeCheckWindow::refresh()
{
    refreshPending_ = false;
    changedCells_.clear();
    std::vector<ContrastCheck> checks = scheme_.checks();
    const int rows = static_cast<int>(checks.size());
    const bool firstFill = table->rowCount() == 0;
    table->setRowCount(rows);
    for (int row = 0; row < rows; ++row) {
        const ContrastCheck& check = checks[static_cast<std::size_t>(row)];
        const bool firstFilled = static_cast<std::size_t>(row) >= checks_.size();
        if (!firstFilled) {
            const ContrastCheck& old = checks_[static_cast<std::size_t>(row)];
            if (old.foreground == check.foreground && old.background == check.background)
                continue;
        }
        // A row keeps its form and role: their names and its tip are set
        // once, when it first fills.
        if (firstFilled) {
            const QStringList names = nameFields(check);
            for (int column = 0; column < names.size(); ++column)
                setCell(row, column, names[column]);
        }
        const QStringList pair = pairFields(check);
        for (int i = 0; i < pair.size(); ++i) {
            const int column = kForegroundColumn + i;
            QVariant swatch;
            QVariant tint;
            if (column == kForegroundColumn || column == kBackgroundColumn)
                swatch = swatchOf(column == kForegroundColumn ? check.foreground : check.background);
            else if (column == kLevelColumn)
                tint = QBrush(levelTint(check.rating));
            setCell(row, column, pair[i], swatch, tint);
        }
        if (firstFilled) {
            const QString toolTip = toolTipOf(check);
            for (int column = 0; column <= kLevelColumn; ++column)
                table->item(row, column)->setToolTip(toolTip);
        }
    }
    refreshFixes(checks);
    showChangedCells();
    // Measured once: the texts keep their widths, and measuring on every
    // change would lay the whole table out again.
    if (firstFill)
        table->resizeColumnsToContents();
    checks_ = std::move(checks);
}

void SchemeCheckWindow::setCell(int row, int column, const QString& text, const QVariant& swatch,
                                const QVariant& tint)
{
    if (auto* cell = static_cast<RowCell*>(table->item(row, column))) {
        if (cell->show(text, swatch, tint))
            changedCells_.push_back(table->model()->index(row, column));
        return;
    }
    // A new cell is announced and painted by the table itself.
    auto* cell = new RowCell;
    cell->show(text, swatch, tint);
    table->setItem(row, column, cell);
}

void SchemeCheckWindow::showChangedCells()
{
    if (changedCells_.empty())
        return;
    QRegion region;
    int top = table->rowCount();
    int bottom = -1;
    int left = table->columnCount();
    int right = -1;
    for (const QModelIndex& index : changedCells_) {
        region += table->visualRect(index);
        top = std::min(top, index.row());
        bottom = std::max(bottom, index.row());
        left = std::min(left, index.column());
        right = std::max(right, index.column());
    }
    changedCells_.clear();
    table->viewport()->update(region);
    // What the table tells assistive technology of a change of its data.
    if (QAccessible::isActive()) {
        QAccessibleTableModelChangeEvent event(table, QAccessibleTableModelChangeEvent::DataChanged);
        event.setFirstRow(top);
        event.setLastRow(bottom);
        event.setFirstColumn(left);
        event.setLastColumn(right);
        QAccessible::updateAccessibility(&event);
    }
}

QString SchemeCheckWindow::reportText() const
{
    const std::vector<ContrastCheck> checks = scheme_.checks();
    const std::vector<RowFix> fixes = suggestFixes(scheme_.scheme(), target());
    QString text;
    for (std::size_t row = 0; row < checks.size(); ++row)
        text += fieldsOf(checks[row], fixes[row]).join(QLatin1Char('\t')) + QLatin1Char('\n');
    return text;
}

void SchemeCheckWindow::copyReport() const
{
    QApplication::clipboard()->setText(reportText());
}
