// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#include "ui/scheme_check_window.h"

#include "platform/controls.h"
#include "platform/fonts.h"
#include "platform/handler_guard.h"
#include "platform/window_shortcut.h"
#include "ui/check_cell_delegate.h"
#include "ui/Ugamen1.h"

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
    {Deficiency::Achromat, "1色覚（全色盲）"},
};

const char* const kColumns[] = {"フォーム", "項目", "前景", "背景", "コントラスト比", "判定"};
constexpr int kLevelColumn = 5;

QString levelText(Level level)
{
    switch (level) {
    case Level::AAA: return QStringLiteral("AAA");
    case Level::AA: return QStringLiteral("AA");
    case Level::Fail: break;
    }
    return QStringLiteral("不適合");
}

// A tint behind the level's words; the words alone carry the meaning.
QColor levelTint(Level level)
{
    switch (level) {
    case Level::AAA: return {0xC8, 0xF0, 0xC8};
    case Level::AA: return {0xE8, 0xF4, 0xC0};
    case Level::Fail: break;
    }
    return {0xF8, 0xC8, 0xC8};
}

QString hashQText(Rgb colour)
{
    return QString::fromLatin1(hashText(colour));
}

// A cell whose accessible name is its whole row, for example
// "フォーム１ タイトル色 16.74 対 1 AAA". Worked out when asked, so that a
// change elsewhere in the row does not repaint this cell.
class RowCell : public QTableWidgetItem {
public:
    QVariant data(int role) const override
    {
        const QTableWidget* table = tableWidget();
        if (role != Qt::AccessibleTextRole || !table)
            return QTableWidgetItem::data(role);
        const auto text = [&](int column) {
            const QTableWidgetItem* cell = table->item(row(), column);
            return cell ? cell->text() : QString();
        };
        QString ratio = text(4);
        ratio.replace(QStringLiteral(":"), QStringLiteral(" 対 "));
        return QStringList{text(0), text(1), ratio, text(kLevelColumn)}.join(QLatin1Char(' '));
    }
};

// Kept apart from "tintbox.ini", which holds the scheme itself.
QSettings userSettings()
{
    return QSettings(QStringLiteral("tintbox"), QStringLiteral("tintbox"));
}

} // namespace

SchemeCheckWindow::SchemeCheckWindow(TForm1& editor, QWidget* parent)
    : QWidget(parent, Qt::Window), editor_(editor)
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

    table = new QTableWidget(0, static_cast<int>(std::size(kColumns)), this);
    table->setObjectName(QStringLiteral("CheckTable"));
    QStringList headers;
    for (const char* column : kColumns)
        headers << QString::fromUtf8(column);
    table->setHorizontalHeaderLabels(headers);
    table->verticalHeader()->hide();
    table->setWordWrap(false);
    // Every row and column in view without scrolling, unless made smaller.
    table->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setAccessibleName(QStringLiteral("コントラスト"));
    table->setItemDelegate(new CheckCellDelegate(table));

    copyButton = new QPushButton(QStringLiteral("Copy"), this);
    copyButton->setObjectName(QStringLiteral("CopyReport"));
    copyButton->setAccessibleName(QStringLiteral("Copy コントラスト"));
    connect(copyButton, &QPushButton::clicked, this,
            [this] { handler_guard::runHandler([this] { copyReport(); }); });

    auto* layout = new QVBoxLayout(this);
    auto* chooserRow = new QHBoxLayout;
    chooserRow->addWidget(chooserLabel);
    chooserRow->addWidget(simulationBox, 1);
    layout->addLayout(chooserRow);
    layout->addWidget(table, 1);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    buttonRow->addWidget(copyButton);
    layout->addLayout(buttonRow);
    setTabOrder(simulationBox, table);
    setTabOrder(table, copyButton);

    addWindowShortcut(this, QKeySequence(QKeySequence::Copy), [this] { copyReport(); });

    const QSettings settings = userSettings();
    if (restoreGeometry(settings.value(QStringLiteral("SchemeCheck/geometry")).toByteArray()))
        placed_ = true;
    simulationBox->setCurrentIndex(std::clamp(settings.value(QStringLiteral("SchemeCheck/simulation"), 0).toInt(),
                                              0, static_cast<int>(std::size(kSimulations)) - 1));
    connect(simulationBox, &QComboBox::currentIndexChanged, this,
            [this] { handler_guard::runHandler([this] { simulationChosen(); }); });
    connect(&editor_, &TForm1::previewChanged, this, &SchemeCheckWindow::scheduleRefresh);
}

void SchemeCheckWindow::showAndRaise()
{
    if (!isVisible()) {
        if (!placed_) {
            // Large enough for the whole table, where the screen allows.
            const QRect screen = editor_.screen()->availableGeometry();
            ensurePolished();
            refresh();
            resize(sizeHint().boundedTo(screen.size()));
            // Beside the main window where the screen has room, so that
            // it does not hide the preview.
            const QPoint beside = editor_.frameGeometry().topRight() + QPoint(8, 0);
            move(std::clamp(beside.x(), screen.left(), std::max(screen.left(), screen.right() - width())),
                 std::clamp(beside.y(), screen.top(), std::max(screen.top(), screen.bottom() - height())));
            placed_ = true;
        }
        show();
        simulationBox->setFocus(Qt::OtherFocusReason);
    }
    editor_.setSimulation(kSimulations[simulationBox->currentIndex()].deficiency);
    raise();
    activateWindow();
}

void SchemeCheckWindow::showEvent(QShowEvent* event)
{
    // It did not follow the preview while hidden.
    refresh();
    QWidget::showEvent(event);
}

void SchemeCheckWindow::hideEvent(QHideEvent* event)
{
    // The simulation belongs to this window: the preview shows the real
    // colours again once it is closed (not when it is only minimised).
    if (!event->spontaneous()) {
        editor_.setSimulation(Deficiency::None);
        QSettings settings = userSettings();
        settings.setValue(QStringLiteral("SchemeCheck/geometry"), saveGeometry());
    }
    QWidget::hideEvent(event);
}

void SchemeCheckWindow::simulationChosen()
{
    const int chosen = simulationBox->currentIndex();
    editor_.setSimulation(kSimulations[chosen].deficiency);
    QSettings settings = userSettings();
    settings.setValue(QStringLiteral("SchemeCheck/simulation"), chosen);
}

QStringList SchemeCheckWindow::fieldsOf(const ContrastCheck& check) const
{
    const QString form = check.form == Form::One ? QStringLiteral("フォーム１") : QStringLiteral("フォーム２");
    QString name = editor_.controlsOf(check.role).button->text();
    if (check.againstText)
        name += QStringLiteral("／") + editor_.controlsOf(Role::Doc).button->text();
    return {form,
            name,
            hashQText(check.foreground),
            hashQText(check.background),
            QString::fromLatin1(ratioText(check.ratio)),
            levelText(check.level)};
}

void SchemeCheckWindow::scheduleRefresh()
{
    if (refreshPending_ || !isVisible())
        return;
    refreshPending_ = true;
    QMetaObject::invokeMethod(
        this, [this] { handler_guard::runHandler([this] { refresh(); }); }, Qt::QueuedConnection);
}

void SchemeCheckWindow::refresh()
{
    refreshPending_ = false;
    std::vector<ContrastCheck> checks = checkScheme(editor_.schemeColours(), editor_.formTwoShown());
    const int rows = static_cast<int>(checks.size());
    const bool firstFill = table->rowCount() == 0;
    table->setRowCount(rows);
    for (int row = 0; row < rows; ++row) {
        const ContrastCheck& check = checks[static_cast<std::size_t>(row)];
        if (static_cast<std::size_t>(row) < checks_.size()) {
            const ContrastCheck& old = checks_[static_cast<std::size_t>(row)];
            if (old.foreground == check.foreground && old.background == check.background)
                continue;
        }
        const QStringList fields = fieldsOf(check);
        for (int column = 0; column < fields.size(); ++column)
            setCell(row, column, fields[column]);
        table->item(row, 2)->setData(Qt::DecorationRole,
                                     QColor(check.foreground.r, check.foreground.g, check.foreground.b));
        table->item(row, 3)->setData(Qt::DecorationRole,
                                     QColor(check.background.r, check.background.g, check.background.b));
        table->item(row, kLevelColumn)->setBackground(levelTint(check.level));
    }
    // Measured once: the texts keep their widths, and measuring on every
    // change would lay the whole table out again.
    if (firstFill)
        table->resizeColumnsToContents();
    checks_ = std::move(checks);
}

void SchemeCheckWindow::setCell(int row, int column, const QString& text)
{
    QTableWidgetItem* item = table->item(row, column);
    if (!item) {
        item = new RowCell;
        table->setItem(row, column, item);
    }
    // The same text again repaints nothing.
    item->setText(text);
}

QString SchemeCheckWindow::reportText() const
{
    QString text;
    for (const ContrastCheck& check : checkScheme(editor_.schemeColours(), editor_.formTwoShown()))
        text += fieldsOf(check).join(QLatin1Char('\t')) + QLatin1Char('\n');
    return text;
}

void SchemeCheckWindow::copyReport() const
{
    QApplication::clipboard()->setText(reportText());
}
