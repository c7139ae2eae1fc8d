/*
 * Guards that stand before privileged commands: an administrator test, re-asks of the operator's
 * password or number, and the maintenance password. Each reads the logged-in operator from
 * state(), shows its own warning and answers false on refusal, so callers only branch on the
 * result.
 */
#include "app/Gates.h"

#include "app/Passwords.h"
#include "app/Settings.h"
#include "app/State.h"
#include "kit/ui/Prompts.h"

namespace app {

bool isAdmin() {
    const QString& no = state().operatorNo;
    // An empty operator number never counts as the administrator, whatever Settings::adminNo()
    // holds.
    return !no.isEmpty() && no == Settings::adminNo();
}

bool requireAdmin(const QString& refusal) {
    if (isAdmin()) return true;
    kit::ui::warning(refusal);
    return false;
}

bool checkOperatorPassword(kit::db::Connection& con, const QString& typed) {
    // No logged-in operator or an empty answer refuses before any query runs.
    if (state().operatorNo.isEmpty() || typed.isEmpty()) return false;
    QVariant stored = con.scalar(QStringLiteral("SELECT pw FROM opcrl WHERE bh=:p1"), {{QStringLiteral("p1"), state().operatorNo}});
    // An invalid value from the query answers false.
    if (!stored.isValid()) return false;
    // Only the typed text is trimmed; the stored hash is passed as read.
    return verifyPassword(stored.toString(), typed.trimmed());
}

bool confirmOperatorPassword(kit::db::Connection& con) {
    auto answer = kit::ui::prompter().password(QStringLiteral("提示信息"), QStringLiteral("请输入您的操作员密码,以防误操作..........."), QString());
    QString typed = answer.value_or(QString());
    // A cancelled prompt yields an empty string and gets the same warning as a wrong password.
    if (typed.isEmpty() || !checkOperatorPassword(con, typed)) {
        kit::ui::warning(QStringLiteral("输入操作员密码错误！"));
        return false;
    }
    return true;
}

bool confirmOperatorNumber() {
    auto answer = kit::ui::prompter().input(QStringLiteral("提示信息"), QStringLiteral("请输入您的操作员号,以防误操作..........."), QString());
    const QString typed = answer.value_or(QString()).trimmed();
    // The trimmed answer must equal the operator number exactly.
    if (typed.isEmpty() || typed != state().operatorNo) {
        kit::ui::warning(QStringLiteral("输入操作员号错误！"));
        return false;
    }
    return true;
}

bool confirmMaintenancePassword() {
    kit::ui::info(QStringLiteral("这是系统管理员对数据的处理维护，若没有管理员授权，请不要使用此功能！"));
    auto answer = kit::ui::prompter().password(QStringLiteral("提示信息"), QStringLiteral("请输入操作密码:          "), QString());
    // Cancel becomes an empty string; whether that passes is decided by
    // Settings::checkMaintenancePassword alone.
    if (!Settings::checkMaintenancePassword(answer.value_or(QString()).trimmed())) {
        kit::ui::warning(QStringLiteral("输入密码错误,请重新操作！"));
        return false;
    }
    return true;
}

} // namespace app
