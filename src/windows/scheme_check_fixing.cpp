// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

// The scheme check's suggestions: each row's nearest passing colour and
// its "適用" button, "すべて直す" and "元に戻す". Colours change only
// through the main window's commit, as typing them would change them.
#include "windows/scheme_check_window.h"

#include "core/contrast.h"
#include "widgets/handler_guard.h"
#include "widgets/modal.h"
#include "widgets/picture_cache_style.h"
#include "windows/scheme_check_columns.h"
#include "windows/scheme_fix_texts.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>

#include <algorithm>

using namespace tintbox;
using namespace scheme_check_columns;

namespace {

std::string digitsOf(Rgb colour)
{
    return hashText(colour).substr(1);
}

QString hashOf(Rgb colour)
{
    return QString::fromLatin1(hashText(colour));
}

} // namespace

void SchemeCheckWindow::refreshFixes(const std::vector<ContrastCheck>& checks)
{
    std::vector<RowFix> fixes = suggestFixes(scheme_.scheme(), checks, target(), suggestionCache_);
    bool linkAndTextAtAaa = false;
    bool anyFails = false;
    for (int row = 0; row < static_cast<int>(checks.size()); ++row) {
        const auto i = static_cast<std::size_t>(row);
        const ContrastCheck& check = checks[i];
        const RowFix& fix = fixes[i];
        linkAndTextAtAaa = linkAndTextAtAaa
                           || (fix.blocker && fix.blocker->obstacle == Obstacle::LinkAndTextAtAaa);
        anyFails = anyFails || !passes(check, target());
        // A row whose pair and suggestion stay is left as it is: a commit
        // changes one or two rows, and the others repaint nothing.
        if (i < checks_.size() && i < fixes_.size() && checks_[i].foreground == check.foreground
            && checks_[i].background == check.background && fixes_[i] == fix)
            continue;
        setCell(row, kSuggestionColumn, scheme_fix_texts::suggestion(check, fix),
                fix.suggestion ? QVariant(QColor(fix.suggestion->r, fix.suggestion->g, fix.suggestion->b))
                               : QVariant());
        const QString reason = fix.blocker ? scheme_fix_texts::blocker(*fix.blocker, scheme_) : QString();
        setCell(row, kReasonColumn, reason);
        // The table is measured once when it first fills, before most
        // reasons appear: a longer one widens its column.
        if (!reason.isEmpty()) {
            const QFontMetrics metrics = table->fontMetrics();
            const int width = metrics.horizontalAdvance(reason) + 2 * metrics.height();
            if (table->columnWidth(kReasonColumn) < width)
                table->setColumnWidth(kReasonColumn, width);
        }
        QPushButton* button = applyButton(row);
        if (button->isEnabled() != fix.suggestion.has_value())
            button->setEnabled(fix.suggestion.has_value());
        const QString name = QStringLiteral("適用 ") + nameFields(check).join(QLatin1Char(' '))
                             + (fix.suggestion ? QLatin1Char(' ') + hashOf(*fix.suggestion) : QString());
        button->setAccessibleName(name);
    }
    fixes_ = std::move(fixes);
    // Set only when they change: each setter costs a commit its time.
    if (aaaNotice->isHidden() == linkAndTextAtAaa)
        aaaNotice->setVisible(linkAndTextAtAaa);
    if (fixAllButton->isEnabled() != anyFails)
        fixAllButton->setEnabled(anyFails);
    // Offered until a colour changes by any other path.
    if (!undo_.empty() && scheme_.scheme().printed != afterStep_)
        undo_.clear();
    if (undoButton->isEnabled() == undo_.empty())
        undoButton->setEnabled(!undo_.empty());
}

QPushButton* SchemeCheckWindow::applyButton(int row)
{
    if (auto* button = qobject_cast<QPushButton*>(table->cellWidget(row, kApplyColumn)))
        return button;
    auto* button = new QPushButton(QStringLiteral("適用"));
    button->setStyle(PictureCacheStyle::instance());
    button->setObjectName(QStringLiteral("Apply%1").arg(row));
    connect(button, &QPushButton::clicked, this,
            [this, row] { handler_guard::handleEvent([this, row] { applyRow(row); }); });
    table->setCellWidget(row, kApplyColumn, button);
    // After the table, row by row, before "すべて直す".
    QWidget* previous = row == 0 ? static_cast<QWidget*>(table) : table->cellWidget(row - 1, kApplyColumn);
    setTabOrder(previous, button);
    setTabOrder(button, fixAllButton);
    return button;
}

void SchemeCheckWindow::applyRow(int row)
{
    // Worked out afresh: the table may not have followed the last change.
    const std::vector<ContrastCheck> checks = scheme_.checks();
    const std::vector<RowFix> fixes = suggestFixes(scheme_.scheme(), target());
    if (row < 0 || row >= static_cast<int>(fixes.size()))
        return;
    const RowFix& fix = fixes[static_cast<std::size_t>(row)];
    if (!fix.suggestion)
        return;
    applyStep({{checks[static_cast<std::size_t>(row)].form, fix.moved, digitsOf(*fix.suggestion)}});
}

void SchemeCheckWindow::fixAll()
{
    const WholeFix plan = planWholeFix(scheme_.scheme(), target(), scheme_.editedForm());
    const auto name = [this](Form form, Role role) {
        return scheme_fix_texts::formName(form) + QLatin1Char(' ') + scheme_.roleName(role);
    };
    QStringList changes;
    for (const ColourChange& c : plan.changes)
        changes << QStringLiteral("%1  %2 → %3  %4")
                       .arg(name(c.form, c.role), hashOf(c.before), hashOf(c.after),
                            QString::fromLatin1(ratioText(c.ratio)));
    QStringList blocked;
    for (const BlockedRole& b : plan.blocked) {
        const QString reason = b.blocker.obstacle == Obstacle::LinkAndTextAtAaa
                                   ? scheme_fix_texts::linkAndTextAtAaa()
                                   : scheme_fix_texts::blocker(b.blocker, scheme_);
        blocked << name(b.form, b.role) + QStringLiteral("：") + reason;
    }
    QString text = changes.isEmpty()
                       ? QStringLiteral("直せる色はありません。")
                       : QStringLiteral("次のように直します。\n\n") + changes.join(QLatin1Char('\n'));
    if (!blocked.isEmpty())
        text += QStringLiteral("\n\n直せないもの：\n") + blocked.join(QLatin1Char('\n'));
    if (changes.isEmpty()) {
        QMessageBox box(QMessageBox::Information, QStringLiteral("すべて直す"), text, QMessageBox::Ok, this);
        execModal(box);
        return;
    }
    QMessageBox box(QMessageBox::Question, QStringLiteral("すべて直す"), text, QMessageBox::Yes | QMessageBox::No,
                    this);
    box.setDefaultButton(QMessageBox::Yes);
    if (execModal(box) != QMessageBox::Yes)
        return;
    std::vector<PrintedScheme::Entry> entries;
    for (const ColourChange& c : plan.changes)
        entries.push_back({c.form, c.role, digitsOf(c.after)});
    applyStep(entries);
}

void SchemeCheckWindow::applyStep(const std::vector<PrintedScheme::Entry>& entries)
{
    std::vector<PrintedScheme::Entry> before;
    for (const PrintedScheme::Entry& entry : entries)
        before.push_back(
            {entry.form, entry.role, scheme_.scheme().printed[static_cast<std::size_t>(entry.form)][entry.role]});
    undo_.clear();
    scheme_.commit(entries);
    // Taken back with the form then being edited last, so that the main
    // window ends where it was.
    std::stable_partition(before.begin(), before.end(),
                          [this](const PrintedScheme::Entry& e) { return e.form != scheme_.editedForm(); });
    undo_ = std::move(before);
    afterStep_ = scheme_.scheme().printed;
    undoButton->setEnabled(true);
}

void SchemeCheckWindow::undo()
{
    if (undo_.empty() || scheme_.scheme().printed != afterStep_) {
        undo_.clear();
        undoButton->setEnabled(false);
        return;
    }
    const std::vector<PrintedScheme::Entry> entries = std::exchange(undo_, {});
    undoButton->setEnabled(false);
    scheme_.commit(entries);
}

bool SchemeCheckWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == table && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            handler_guard::handleEvent([this] { applyRow(table->currentRow()); });
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
