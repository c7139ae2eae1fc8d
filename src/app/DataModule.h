#pragma once
// The data module: the one connection of this workstation and every dataset that windows
// share. Windows point the shared queries at the table they need by replacing the SQL text
// and use AQcom / AQcom1 for every other read and write.
#include "kit/db/Connection.h"
#include "kit/db/Dataset.h"

#include <QObject>

namespace app {

class Tfrdm : public QObject {
    Q_OBJECT
public:
    explicit Tfrdm(QObject* parent = nullptr);
    ~Tfrdm() override;

    kit::db::Connection ADOCon;

    kit::db::Dataset* ATcompany;
    kit::db::Dataset* ATopcrl;
    kit::db::Dataset* atnextno;
    kit::db::Dataset* AQcom;
    kit::db::Dataset* AQcom1;
    kit::db::Dataset* Atconfig;
    kit::db::Dataset* AQoutlist;
    kit::db::Dataset* AQoutdetail;
    kit::db::Dataset* AQcusttotal;
    kit::db::Dataset* AQtotallist;
    kit::db::Dataset* ATcusttotal1;
    kit::db::Dataset* ATdateconfig;
    kit::db::Dataset* AQplanlist;
    kit::db::Dataset* Aqplandetail;
    kit::db::Dataset* AQplandetail2;
    kit::db::Dataset* Aqproduct;
    kit::db::Dataset* ATproduct;
    kit::db::Dataset* AQmaterial;
    kit::db::Dataset* AQmaterial1;
    kit::db::Dataset* AQdirections;
    kit::db::Dataset* Aqcustomer;
    kit::db::Dataset* AQprovider;
    kit::db::Dataset* AQbank;
    kit::db::Dataset* AQemployee;
    kit::db::Dataset* AQbranch;
    kit::db::Dataset* AQstore;
    kit::db::Dataset* ATspec;
    kit::db::Dataset* ATunits;
    kit::db::Dataset* ATcolor;
    kit::db::Dataset* ATptype;
    kit::db::Dataset* ATpackage;
    kit::db::Dataset* AQmark;
    kit::db::Dataset* AQpvmaterial;
    kit::db::Dataset* AQconfigo;
    kit::db::Dataset* AQconfigs;
    kit::db::Dataset* AQconfigm;
    kit::db::Dataset* AQcountry;
    kit::db::Dataset* AQhbzl;
    kit::db::Dataset* ATapperror;

    // Every dataset, for lookups by name.
    QList<kit::db::Dataset*> datasets() const;
    kit::db::Dataset* dataset(const QString& name) const;

    // Opens the database file (creating it when missing) and makes this connection's private
    // scratch tables. Throws kit::DatabaseError.
    void connectTo(const QString& path);
    // Closes the company row and the connection, opens both again (windows do this on close).
    void reconnect();

    // Reads the five format texts of the options row and gives them to the numeric fields.
    void applyDisplayFormats();
    void applyDisplayFormats(const QString& amount, const QString& qty, const QString& price, const QString& weight,
                             const QString& qtyp);

    // Set-text handler of the numeric document fields: an empty text stores 0.
    static void zeroWhenEmpty(kit::db::Field& f, const QString& text);
    // Before-delete handler of document and order lines: asks "确实要删除记录吗?".
    static void confirmDelete(kit::db::Dataset& ds);

private:
    kit::db::Dataset* make(const char* name, const QString& sqlOrTable, bool table);
    QList<kit::db::Dataset*> all_;
};

// The data module of this program run (null until created).
Tfrdm* frdm();
// The data module of this program run; throws kit::Error "数据模块未创建" while there is none.
Tfrdm& requireFrdm();

// The scratch tables every summary empties and refills; each connection has its own copy.
const QStringList& scratchTables();

} // namespace app
