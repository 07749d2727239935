// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#pragma once

#include "model/colour_vision.h"
#include "model/scheme_check.h"

#include <QWidget>

#include <vector>

class QComboBox;
class QPushButton;
class QTableWidget;
class TForm1;

// "配色チェック": the contrast of every text role of both forms against
// its background, and of the links against the text, kept up to date
// with the preview; and the choice of a colour-vision simulation of the
// preview. Its place and choice are kept in the user's configuration.
class SchemeCheckWindow : public QWidget {
    Q_OBJECT
public:
    SchemeCheckWindow(TForm1& editor, QWidget* parent);

    void showAndRaise();

    // The report as copied: one line per row, six fields separated by TAB,
    // each line ending in LF.
    QString reportText() const;
    void copyReport() const;

    QComboBox* simulationBox;
    QTableWidget* table;
    QPushButton* copyButton;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // The table follows the preview once per turn of the event loop, how
    // many elements a commit paints on its way; before anything repaints.
    void scheduleRefresh();
    void refresh();
    void setCell(int row, int column, const QString& text);
    void simulationChosen();
    // The row's fields as the report writes them.
    QStringList fieldsOf(const tintbox::ContrastCheck& check) const;

    TForm1& editor_;
    std::vector<tintbox::ContrastCheck> checks_;
    bool placed_ = false;
    bool refreshPending_ = false;
};
