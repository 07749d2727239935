// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#pragma once

#include <QString>

#include <span>

class QTableWidget;
class QWidget;

// A table that shows results and takes no edits: named columns, no row
// header, no word wrap. Its selection and focus are the caller's choice.
QTableWidget* readOnlyTable(QWidget* parent, const QString& objectName, const QString& accessibleName, int rows,
                            std::span<const char* const> columns);
