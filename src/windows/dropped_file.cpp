// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#include "windows/dropped_file.h"

#include "core/scheme_import.h"
#include "cp932/cp932.h"
#include "widgets/handler_guard.h"

#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include <sys/stat.h>

namespace {

// The first local file a drag carries, or an empty path.
QString droppedPath(const QMimeData* mime)
{
    if (!mime || !mime->hasUrls())
        return {};
    for (const QUrl& url : mime->urls()) {
        if (url.isLocalFile())
            return url.toLocalFile();
    }
    return {};
}

} // namespace

DroppedText readDroppedFile(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    // Looked at before it is opened: opening a pipe or a device could wait forever.
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return {{}, QStringLiteral("「%1」はふつうのファイルではないため、読みません。").arg(name)};
    const QString tooLarge = QStringLiteral("「%1」は 1 MiB を超えるため、読みません。").arg(name);
    if (static_cast<std::size_t>(status.st_size) > tintbox::kImportLimit)
        return {{}, tooLarge};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {{}, QStringLiteral("「%1」を読めません: %2").arg(name, file.errorString())};
    // A file that grew since it was looked at is still read no further.
    const QByteArray bytes = file.read(static_cast<qint64>(tintbox::kImportLimit) + 1);
    if (static_cast<std::size_t>(bytes.size()) > tintbox::kImportLimit)
        return {{}, tooLarge};
    return {cp932::decodeDroppedText(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))),
            {}};
}

FileDropCatcher::FileDropCatcher(QWidget* window, std::function<void(const QString& path)> onDrop)
    : QObject(window), onDrop_(std::move(onDrop))
{
    // A drop on a label or a panel reaches the window; an edit box takes
    // its own, which this catcher sees first.
    window->setAcceptDrops(true);
    window->installEventFilter(this);
    for (QWidget* child : window->findChildren<QWidget*>())
        child->installEventFilter(this);
}

bool FileDropCatcher::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (droppedPath(drag->mimeData()).isEmpty())
            break;
        drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QString path = droppedPath(drop->mimeData());
        if (path.isEmpty())
            break;
        drop->acceptProposedAction();
        handler_guard::handleEvent([this, &path] { onDrop_(path); });
        return true;
    }
    default: break;
    }
    return QObject::eventFilter(watched, event);
}
