#include "settings/logging.h"

Q_LOGGING_CATEGORY(lcSettings, "tintbox.settings", QtWarningMsg)
