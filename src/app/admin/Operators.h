#pragma once
// The operators of the plant (table opcrl) and their rights: adding and deleting operators
// (administrator only), every operator changing his own name and password, the administrator
// setting a new password for an operator who forgot his, and the three kinds of rights:
// function rights (configo), warehouse rights (configs) and the data rights permit1..permit8.
// Each operation shows its own refusal and answers false; nothing is written before every
// check has passed, and every write runs in one transaction.
#include <QString>
#include <array>

namespace kit::db {
class Dataset;
}

namespace app {

class Tfrdm;

// What the operator typed into the new-operator window.
struct NewOperator {
    QString no;
    QString name;
    QString password;
    QString confirm;
    QString role;
};

// What the operator typed into the edit window (his own row).
struct OperatorChange {
    QString oldPassword;
    QString name;
    QString password;
    QString confirm;
    QString role;
};

// Which box a refused save points the operator to.
enum class OperatorBox { None, Number, Name, OldPassword, Password };

// The eight data rights, permit1 .. permit8.
using DataRights = std::array<bool, 8>;

class Operators {
public:
    explicit Operators(Tfrdm& dm) : dm_(dm) {}

    // Adds an operator with his function- and warehouse-rights rows (all unticked) and no data
    // rights. Refusals: "该用户无权增加操作员！", "密码输入不合法!", "编号或姓名为空,请重新输入!",
    // "该编号已存在,请重新输入编号!". Answers the box to clear, None on success.
    OperatorBox add(const NewOperator& in);

    // Deletes an operator with his rights rows, after the question "确实要删除该操作员吗?".
    // Refusals: "该用户无权删除操作员！", "不能删除管理员！".
    bool remove(const QString& no);

    // Whether the logged-in operator may open the edit window for this row ("不能修改他人密码！").
    static bool mayEdit(const QString& no);
    // Changes the logged-in operator's own name, password and (administrator only) role code.
    // The old password is checked against the stored hash ("输入操作员密码错误！").
    OperatorBox changeOwn(const QString& no, const OperatorChange& in);

    // The administrator gives an operator a new password (for one who forgot his).
    bool resetPassword(const QString& no, const QString& password, const QString& confirm);

    // The role code typed into the list by the administrator.
    bool setRole(const QString& no, const QString& role);

    // Function rights: adds the rows the operator lacks for the menu catalogue, then points
    // AQconfigo at his rows. Refusal: "该用户无权设置用户权限！".
    bool openFunctionRights(const QString& no);
    // Warehouse rights: the same over the warehouses and AQconfigs.
    bool openWarehouseRights(const QString& no);
    // Flips szbj of the current row of a rights grid (AQconfigo or AQconfigs) and posts it.
    bool flipRight(kit::db::Dataset& rights);
    // Deletes the current function-rights row after "确实要删除记录吗?".
    bool removeFunctionRight();

    DataRights dataRights(const QString& no);
    bool setDataRights(const QString& no, const DataRights& rights);

    // A typed password pair that passes: both non-empty after trimming and equal as texts.
    static bool passwordPairValid(const QString& password, const QString& confirm);

private:
    Tfrdm& dm_;
};

} // namespace app
