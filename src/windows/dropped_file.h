// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QWidget;

// The text of a file dropped on a window, or why it was not read.
struct DroppedText {
    QString text;
    QString refusal; // empty when the text was read
};

// Reads a regular file of at most 1 MiB as UTF-8 (a byte order mark
// dropped), or as code page 932 where it is not valid UTF-8. Anything
// else (a folder, a device, a pipe, a larger file) is refused unread.
DroppedText readDroppedFile(const QString& path);

// Takes the drops of files on a window and on every control in it, edit
// boxes included, before the controls' own handling would insert anything.
// Other drops (plain text, say) go on to the controls as before.
class FileDropCatcher : public QObject {
public:
    FileDropCatcher(QWidget* window, std::function<void(const QString& path)> onDrop);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void(const QString&)> onDrop_;
};
