// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#pragma once

#include "core/colour_vision.h"
#include "core/scheme_check.h"

#include <QWidget>

#include <vector>

class PrintedScheme;
class QComboBox;
class QPushButton;
class QTableWidget;

// "配色チェック": the contrast of every text role of both forms against
// its background, and of the links against the text, as the forms'
// outputs print them; and the choice of a colour-vision simulation of the
// preview. A tool window of the main window: above it, minimised with it.
// Its place and choice are kept in the user's configuration.
class SchemeCheckWindow : public QWidget {
    Q_OBJECT
public:
    // preview is the part of mainWindow it keeps clear of where it can.
    SchemeCheckWindow(const PrintedScheme& scheme, const QWidget& preview, QWidget* mainWindow);

    void showAndRaise();

    // The report as copied: one line per row, six fields separated by TAB,
    // each line ending in LF.
    QString reportText() const;
    void copyReport() const;

    QComboBox* simulationBox;
    QTableWidget* table;
    QPushButton* copyButton;

signals:
    // The preview is to be seen with this deficiency; none once closed.
    void simulationChanged(tintbox::Deficiency deficiency);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // The table follows the outputs once per turn of the event loop, how
    // many times a commit sets them on its way; before anything repaints.
    void scheduleRefresh();
    void refresh();
    void setCell(int row, int column, const QString& text);
    void simulationChosen();
    tintbox::Deficiency chosenDeficiency() const;
    // The row's fields as the report writes them.
    QStringList fieldsOf(const tintbox::ContrastCheck& check) const;

    const PrintedScheme& scheme_;
    const QWidget& preview_;
    std::vector<tintbox::ContrastCheck> checks_;
    bool placed_ = false;
    bool refreshPending_ = false;
};
