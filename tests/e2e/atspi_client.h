// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#pragma once

// Reads a program's accessibility tree over the AT-SPI bus, as a screen
// reader does: D-Bus calls on the accessibility bus of a session, no Qt
// accessibility classes of the program's own.

#include <QDBusConnection>
#include <QList>
#include <QString>

#include <optional>

namespace e2e {

// One element of the tree as a screen reader announces it.
struct AccessibleElement {
    QString name;
    QString role;   // AT-SPI role name: "push button", "slider", ...
    QString text;   // the text of an element with text, else empty
    QString window; // the name of the top-level window it is in
    bool operator==(const AccessibleElement&) const = default;
};

class AtspiClient {
public:
    ~AtspiClient();

    // Connects to the accessibility bus of the session bus at address;
    // empty on success, else what failed.
    QString connectTo(const QString& sessionBus);

    // Every element of the application run by process pid, in tree order,
    // or nothing when that process has no tree on the bus.
    std::optional<QList<AccessibleElement>> elementsOf(qint64 pid) const;

private:
    struct Reference {
        QString bus;
        QString path;
    };
    std::optional<Reference> application(qint64 pid) const;
    QList<Reference> children(const Reference& node) const;
    void collect(const Reference& node, const QString& window, int depth, QList<AccessibleElement>& out) const;

    QString sessionName_;
    QString busName_;
};

} // namespace e2e
