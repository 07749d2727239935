// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#pragma once

#include "core/colour_vision.h"
#include "core/scheme_check.h"
#include "core/scheme_fix.h"
#include "windows/printed_scheme.h"

#include <QModelIndex>
#include <QWidget>

#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

// "配色チェック": the contrast of every text role of both forms against
// its background, and of the links against the text, as the forms'
// outputs print them; the nearest passing colour for each failing row at
// the chosen target, to apply one row at a time or all at once, and to
// take back; and the choice of a colour-vision simulation of the preview.
// A tool window of the main window: above it, minimised with it. Its
// place and choices are kept in the user's configuration.
class SchemeCheckWindow : public QWidget {
    Q_OBJECT
public:
    // preview is the part of mainWindow it keeps clear of where it can.
    SchemeCheckWindow(const PrintedScheme& scheme, const QWidget& preview, QWidget* mainWindow);

    void showAndRaise();

    // The report as copied: one line per row, six fields separated by TAB,
    // and a seventh with the suggestion for a failing row that has one;
    // each line ends in LF.
    QString reportText() const;
    void copyReport() const;

    tintbox::Target target() const;
    // Applies the row's suggestion through the main window; nothing for a
    // row without one.
    void applyRow(int row);
    // Asks, then applies one consistent fix for every failing row.
    void fixAll();
    // Restores the roles that the last "適用" or "すべて直す" changed.
    void undo();

    QComboBox* simulationBox;
    QComboBox* targetBox;
    // Above the table at AAA, where the link against the text cannot pass.
    QLabel* aaaNotice;
    QTableWidget* table;
    QPushButton* fixAllButton;
    QPushButton* undoButton;
    QPushButton* copyButton;

signals:
    // The preview is to be seen with this deficiency; none once closed.
    void simulationChanged(tintbox::Deficiency deficiency);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // Return on a row applies its suggestion.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The table follows the outputs once per turn of the event loop, how
    // many times a commit sets them on its way; before anything repaints.
    void scheduleRefresh();
    void refresh();
    // The cell's text, with the colour swatch and the background tint
    // that go with it (none where the variant is empty).
    void setCell(int row, int column, const QString& text, const QVariant& swatch = {}, const QVariant& tint = {});
    // Repaints the cells setCell changed, and tells assistive technology.
    void showChangedCells();
    void simulationChosen();
    void targetChosen();
    tintbox::Deficiency chosenDeficiency() const;
    // The row's fields as the report writes them.
    QStringList fieldsOf(const tintbox::ContrastCheck& check, const tintbox::RowFix& fix) const;
    // The form and the role, the report's first two fields.
    QStringList nameFields(const tintbox::ContrastCheck& check) const;

    // The suggestions' columns, buttons and notice, and whether the last
    // step can still be taken back.
    void refreshFixes(const std::vector<tintbox::ContrastCheck>& checks);
    QPushButton* applyButton(int row);
    // Commits the entries as one step, which "元に戻す" takes back.
    void applyStep(const std::vector<PrintedScheme::Entry>& entries);

    const PrintedScheme& scheme_;
    const QWidget& preview_;
    std::vector<tintbox::ContrastCheck> checks_;
    std::vector<QModelIndex> changedCells_;
    std::vector<tintbox::RowFix> fixes_;
    tintbox::SuggestionCache suggestionCache_;
    // The entries from before the last step, and what it left printed.
    std::vector<PrintedScheme::Entry> undo_;
    tintbox::PrintedSets afterStep_;
    bool placed_ = false;
    bool refreshPending_ = false;
};
