#pragma once

#include <QLoggingCategory>

// The life of the program: start-up done, the end of the session. Its info
// messages are off unless QT_LOGGING_RULES turns them on
// ("tintbox.session.info=true").
Q_DECLARE_LOGGING_CATEGORY(lcSession)
