// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#include "windows/read_only_table.h"

#include <QHeaderView>
#include <QStringList>
#include <QTableWidget>

QTableWidget* readOnlyTable(QWidget* parent, const QString& objectName, const QString& accessibleName, int rows,
                            std::span<const char* const> columns)
{
    auto* table = new QTableWidget(rows, static_cast<int>(columns.size()), parent);
    table->setObjectName(objectName);
    QStringList headers;
    for (const char* column : columns)
        headers << QString::fromUtf8(column);
    table->setHorizontalHeaderLabels(headers);
    table->verticalHeader()->hide();
    table->setWordWrap(false);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setAccessibleName(accessibleName);
    return table;
}
