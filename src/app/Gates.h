#pragma once
// The checks that stand before administrator-only and destructive commands. Each shows its
// own refusal and answers false; business classes call them again themselves, so a command
// is guarded whichever window runs it.
#include "kit/db/Connection.h"

#include <QString>

namespace app {

// Whether the logged-in operator is the administrator.
bool isAdmin();
// Administrator gate: refuses with the given text (a warning box) for any other operator.
bool requireAdmin(const QString& refusal = QStringLiteral("该用户无权使用此功能！"));
// Asks the operator's password again ("请输入您的操作员密码,以防误操作...........") and checks it
// against the stored hash; an empty or wrong answer shows "输入操作员密码错误！".
bool confirmOperatorPassword(kit::db::Connection& con);
// Asks the operator's number again ("请输入您的操作员号,以防误操作...........", a plain prompt
// captioned "提示信息"); an empty answer or another number than the logged-in operator's shows
// "输入操作员号错误！". Guards the edits of workshop and processor stock.
bool confirmOperatorNumber();
// The same check without asking (a password typed elsewhere).
bool checkOperatorPassword(kit::db::Connection& con, const QString& typed);
// The maintenance password gate: notice, prompt "请输入操作密码:          ", check.
bool confirmMaintenancePassword();

} // namespace app
