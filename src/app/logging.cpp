#include "app/logging.h"

Q_LOGGING_CATEGORY(lcSession, "tintbox.session", QtWarningMsg)
