-- Tables of the shared database file. Texts are NOT NULL with '' as default and compare without
-- regard to ASCII case; numbers and flags are NOT NULL with 0 as default; dates are nullable
-- ISO texts. Rows are addressed by rowid: no document or master key is declared unique.
-- Each group ends with its indexes: keys, header links and the columns posts, summaries and
-- ledgers look up by.

-- Document headers (one table per document type; all share the header record).
CREATE TABLE outlist (
    intno         VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    billdate      DATE,
    customerintno VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    customerid    VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    customername  VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    tel           VARCHAR(30) NOT NULL DEFAULT '' COLLATE NOCASE,
    persondeal    VARCHAR(8) NOT NULL DEFAULT '' COLLATE NOCASE,
    balance       DOUBLE NOT NULL DEFAULT 0,
    amount        DOUBLE NOT NULL DEFAULT 0,
    pay           DOUBLE NOT NULL DEFAULT 0,
    deduck        DOUBLE NOT NULL DEFAULT 0,
    rest          DOUBLE NOT NULL DEFAULT 0,
    pass          BOOLEAN NOT NULL DEFAULT 0,
    cancel        BOOLEAN NOT NULL DEFAULT 0,
    djh           VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    employeename  VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    remark        VARCHAR(60) NOT NULL DEFAULT '' COLLATE NOCASE,
    outdate       DATE,
    storename     VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    hjss          DOUBLE NOT NULL DEFAULT 0,
    hjjs          DOUBLE NOT NULL DEFAULT 0,
    hjsl          DOUBLE NOT NULL DEFAULT 0,
    bankid        VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    sprate        DOUBLE NOT NULL DEFAULT 0,
    hbzl          VARCHAR(12) NOT NULL DEFAULT '' COLLATE NOCASE,
    opno1         VARCHAR(3) NOT NULL DEFAULT '' COLLATE NOCASE,
    opno2         VARCHAR(3) NOT NULL DEFAULT '' COLLATE NOCASE,
    opno3         VARCHAR(3) NOT NULL DEFAULT '' COLLATE NOCASE
);

CREATE TABLE outbacklist (
    intno         VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    billdate      DATE,
    customerintno VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    customerid    VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    customername  VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    tel           VARCHAR(30) NOT NULL DEFAULT '' COLLATE NOCASE,
    persondeal    VARCHAR(8) NOT NULL DEFAULT '' COLLATE NOCASE,
    balance       DOUBLE NOT NULL DEFAULT 0,
    amount        DOUBLE NOT NULL DEFAULT 0,
    pay           DOUBLE NOT NULL DEFAULT 0,
    deduck        DOUBLE NOT NULL DEFAULT 0,
    rest          DOUBLE NOT NULL DEFAULT 0,
    pass          BOOLEAN NOT NULL DEFAULT 0,
    cancel        BOOLEAN NOT NULL DEFAULT 0,
    djh           VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    employeename  VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    remark        VARCHAR(60) NOT NULL DEFAULT '' COLLATE NOCASE,
    outdate       DATE,
    storename     VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    hjss          DOUBLE NOT NULL DEFAULT 0,
    hjjs          DOUBLE NOT NULL DEFAULT 0,
    hjsl          DOUBLE NOT NULL DEFAULT 0,
    bankid        VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    sprate        DOUBLE NOT NULL DEFAULT 0,
    hbzl          VARCHAR(12) NOT NULL DEFAULT '' COLLATE NOCASE,
    opno1         VARCHAR(3) NOT NULL DEFAULT '' COLLATE NOCASE,
    opno2         VARCHAR(3) NOT NULL DEFAULT '' COLLATE NOCASE,
    opno3         VARCHAR(3) NOT NULL DEFAULT '' COLLATE NOCASE
);

CREATE TABLE out_slist (
    intno         VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    billdate      DATE,
    customerintno VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    customerid    VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    customername  VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    tel           VARCHAR(30) NOT NULL DEFAULT '' COLLATE NOCASE,
    persondeal    VARCHAR(8) NOT NULL DEFAULT '' COLLATE NOCASE,
    balance       DOUBLE NOT NULL DEFAULT 0,
    amount        DOUBLE NOT NULL DEFAULT 0,
    pay           DOUBLE NOT NULL DEFAULT 0,
    deduck        DOUBLE NOT NULL DEFAULT 0,
    rest          DOUBLE NOT NULL DEFAULT 0,
    pass          BOOLEAN NOT NULL DEFAULT 0,
    cancel        BOOLEAN NOT NULL DEFAULT 0,
    djh           VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    employeename  VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    remark        VARCHAR(60) NOT NULL DEFAULT '' COLLATE NOCASE,
    outdate       DATE,
    storename     VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    hjss          DOUBLE NOT NULL DEFAULT 0,
    hjjs          DOUBLE NOT NULL DEFAULT 0,
    hjsl          DOUBLE NOT NULL DEFAULT 0,
    bankid        VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    sprate        DOUBLE NOT NULL DEFAULT 0,
    hbzl          VARCHAR(12) NOT NULL DEFAULT '' COLLATE NOCASE,
    opno1         VARCHAR(3) NOT NULL DEFAULT '' COLLATE NOCASE,
    opno2         VARCHAR(3) NOT NULL DEFAULT '' COLLATE NOCASE,
    opno3         VARCHAR(3) NOT NULL DEFAULT '' COLLATE NOCASE
);

CREATE TABLE out_blist (
    intno         VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    billdate      DATE,
    customerintno VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    customerid    VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    customername  VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    tel           VARCHAR(30) NOT NULL DEFAULT '' COLLATE NOCASE,
    persondeal    VARCHAR(8) NOT NULL DEFAULT '' COLLATE NOCASE,
    balance       DOUBLE NOT NULL DEFAULT 0,
    amount        DOUBLE NOT NULL DEFAULT 0,
    pay           DOUBLE NOT NULL DEFAULT 0,
    deduck        DOUBLE NOT NULL DEFAULT 0,
    rest          DOUBLE NOT NULL DEFAULT 0,
    pass          BOOLEAN NOT NULL DEFAULT 0,
    cancel        BOOLEAN NOT NULL DEFAULT 0,
    djh           VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    employeename  VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    remark        VARCHAR(60) NOT NULL DEFAULT '' COLLATE NOCASE,
    outdate       DATE,
    storename     VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    hjss          DOUBLE NOT NULL DEFAULT 0,
    hjjs          DOUBLE NOT NULL DEFAULT 0,
    hjsl          DOUBLE NOT NULL DEFAULT 0,
    bankid        VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    sprate        DOUBLE NOT NULL DEFAULT 0,
    hbzl          VARCHAR(12) NOT NULL DEFAULT '' COLLATE NOCASE,
    opno1         VARCHAR(3) NOT NULL DEFAULT '' COLLATE NOCASE,
    opno2         VARCHAR(3) NOT NULL DEFAULT '' COLLATE NOCASE,
    opno3         VARCHAR(3) NOT NULL DEFAULT '' COLLATE NOCASE
);

CREATE TABLE in_mlist (
    intno         VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    billdate      DATE,
    customerintno VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    customerid    VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    customername  VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    tel           VARCHAR(30) NOT NULL DEFAULT '' COLLATE NOCASE,
    persondeal    VARCHAR(8) NOT NULL DEFAULT '' COLLATE NOCASE,
    balance       DOUBLE NOT NULL DEFAULT 0,
    amount        DOUBLE NOT NULL DEFAULT 0,
    pay           DOUBLE NOT NULL DEFAULT 0,
    deduck        DOUBLE NOT NULL DEFAULT 0,
    rest          DOUBLE NOT NULL DEFAULT 0,
    pass          BOOLEAN NOT NULL DEFAULT 0,
    cancel        BOOLEAN NOT NULL DEFAULT 0,
    djh           VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    employeename  VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    remark        VARCHAR(60) NOT NULL DEFAULT '' COLLATE NOCASE,
    outdate       DATE,
    storename     VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    hjss          DOUBLE NOT NULL DEFAULT 0,
    hjjs          DOUBLE NOT NULL DEFAULT 0,
    hjsl          DOUBLE NOT NULL DEFAULT 0,
    bankid        VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    sprate        DOUBLE NOT NULL DEFAULT 0,
    hbzl          VARCHAR(12) NOT NULL DEFAULT '' COLLATE NOCASE,
    opno1         VARCHAR(3) NOT NULL DEFAULT '' COLLATE NOCASE,
    opno2         VARCHAR(3) NOT NULL DEFAULT '' COLLATE NOCASE,
    opno3         VARCHAR(3) NOT NULL DEFAULT '' COLLATE NOCASE
);

CREATE TABLE in_mbacklist (
    intno         VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    billdate      DATE,
    customerintno VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    customerid    VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    customername  VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    tel           VARCHAR(30) NOT NULL DEFAULT '' COLLATE NOCASE,
    persondeal    VARCHAR(8) NOT NULL DEFAULT '' COLLATE NOCASE,
    balance       DOUBLE NOT NULL DEFAULT 0,
    amount        DOUBLE NOT NULL DEFAULT 0,
    pay           DOUBLE NOT NULL DEFAULT 0,
    deduck        DOUBLE NOT NULL DEFAULT 0,
    rest          DOUBLE NOT NULL DEFAULT 0,
    pass          BOOLEAN NOT NULL DEFAULT 0,
    cancel        BOOLEAN NOT NULL DEFAULT 0,
    djh           VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    employeename  VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    remark        VARCHAR(60) NOT NULL DEFAULT '' COLLATE NOCASE,
    outdate       DATE,
    storename     VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    hjss          DOUBLE NOT NULL DEFAULT 0,
    hjjs          DOUBLE NOT NULL DEFAULT 0,
    hjsl          DOUBLE NOT NULL DEFAULT 0,
    bankid        VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    sprate        DOUBLE NOT NULL DEFAULT 0,
    hbzl          VARCHAR(12) NOT NULL DEFAULT '' COLLATE NOCASE,
    opno1         VARCHAR(3) NOT NULL DEFAULT '' COLLATE NOCASE,
    opno2         VARCHAR(3) NOT NULL DEFAULT '' COLLATE NOCASE,
    opno3         VARCHAR(3) NOT NULL DEFAULT '' COLLATE NOCASE
);

CREATE TABLE dh_mlist (
    intno         VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    billdate      DATE,
    customerintno VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    customerid    VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    customername  VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    tel           VARCHAR(30) NOT NULL DEFAULT '' COLLATE NOCASE,
    persondeal    VARCHAR(8) NOT NULL DEFAULT '' COLLATE NOCASE,
    balance       DOUBLE NOT NULL DEFAULT 0,
    amount        DOUBLE NOT NULL DEFAULT 0,
    pay           DOUBLE NOT NULL DEFAULT 0,
    deduck        DOUBLE NOT NULL DEFAULT 0,
    rest          DOUBLE NOT NULL DEFAULT 0,
    pass          BOOLEAN NOT NULL DEFAULT 0,
    cancel        BOOLEAN NOT NULL DEFAULT 0,
    djh           VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    employeename  VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    remark        VARCHAR(60) NOT NULL DEFAULT '' COLLATE NOCASE,
    outdate       DATE,
    storename     VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    hjss          DOUBLE NOT NULL DEFAULT 0,
    hjjs          DOUBLE NOT NULL DEFAULT 0,
    hjsl          DOUBLE NOT NULL DEFAULT 0,
    bankid        VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    sprate        DOUBLE NOT NULL DEFAULT 0,
    hbzl          VARCHAR(12) NOT NULL DEFAULT '' COLLATE NOCASE,
    opno1         VARCHAR(3) NOT NULL DEFAULT '' COLLATE NOCASE,
    opno2         VARCHAR(3) NOT NULL DEFAULT '' COLLATE NOCASE,
    opno3         VARCHAR(3) NOT NULL DEFAULT '' COLLATE NOCASE
);

CREATE TABLE out_mlist (
    intno         VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    billdate      DATE,
    customerintno VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    customerid    VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    customername  VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    tel           VARCHAR(30) NOT NULL DEFAULT '' COLLATE NOCASE,
    persondeal    VARCHAR(8) NOT NULL DEFAULT '' COLLATE NOCASE,
    balance       DOUBLE NOT NULL DEFAULT 0,
    amount        DOUBLE NOT NULL DEFAULT 0,
    pay           DOUBLE NOT NULL DEFAULT 0,
    deduck        DOUBLE NOT NULL DEFAULT 0,
    rest          DOUBLE NOT NULL DEFAULT 0,
    pass          BOOLEAN NOT NULL DEFAULT 0,
    cancel        BOOLEAN NOT NULL DEFAULT 0,
    djh           VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    employeename  VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    remark        VARCHAR(60) NOT NULL DEFAULT '' COLLATE NOCASE,
    outdate       DATE,
    storename     VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    hjss          DOUBLE NOT NULL DEFAULT 0,
    hjjs          DOUBLE NOT NULL DEFAULT 0,
    hjsl          DOUBLE NOT NULL DEFAULT 0,
    bankid        VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    sprate        DOUBLE NOT NULL DEFAULT 0,
    hbzl          VARCHAR(12) NOT NULL DEFAULT '' COLLATE NOCASE,
    opno1         VARCHAR(3) NOT NULL DEFAULT '' COLLATE NOCASE,
    opno2         VARCHAR(3) NOT NULL DEFAULT '' COLLATE NOCASE,
    opno3         VARCHAR(3) NOT NULL DEFAULT '' COLLATE NOCASE
);

CREATE TABLE out_mbacklist (
    intno         VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    billdate      DATE,
    customerintno VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    customerid    VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    customername  VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    tel           VARCHAR(30) NOT NULL DEFAULT '' COLLATE NOCASE,
    persondeal    VARCHAR(8) NOT NULL DEFAULT '' COLLATE NOCASE,
    balance       DOUBLE NOT NULL DEFAULT 0,
    amount        DOUBLE NOT NULL DEFAULT 0,
    pay           DOUBLE NOT NULL DEFAULT 0,
    deduck        DOUBLE NOT NULL DEFAULT 0,
    rest          DOUBLE NOT NULL DEFAULT 0,
    pass          BOOLEAN NOT NULL DEFAULT 0,
    cancel        BOOLEAN NOT NULL DEFAULT 0,
    djh           VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    employeename  VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    remark        VARCHAR(60) NOT NULL DEFAULT '' COLLATE NOCASE,
    outdate       DATE,
    storename     VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    hjss          DOUBLE NOT NULL DEFAULT 0,
    hjjs          DOUBLE NOT NULL DEFAULT 0,
    hjsl          DOUBLE NOT NULL DEFAULT 0,
    bankid        VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    sprate        DOUBLE NOT NULL DEFAULT 0,
    hbzl          VARCHAR(12) NOT NULL DEFAULT '' COLLATE NOCASE,
    opno1         VARCHAR(3) NOT NULL DEFAULT '' COLLATE NOCASE,
    opno2         VARCHAR(3) NOT NULL DEFAULT '' COLLATE NOCASE,
    opno3         VARCHAR(3) NOT NULL DEFAULT '' COLLATE NOCASE
);

CREATE TABLE in_blist (
    intno         VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    billdate      DATE,
    customerintno VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    customerid    VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    customername  VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    tel           VARCHAR(30) NOT NULL DEFAULT '' COLLATE NOCASE,
    persondeal    VARCHAR(8) NOT NULL DEFAULT '' COLLATE NOCASE,
    balance       DOUBLE NOT NULL DEFAULT 0,
    amount        DOUBLE NOT NULL DEFAULT 0,
    pay           DOUBLE NOT NULL DEFAULT 0,
    deduck        DOUBLE NOT NULL DEFAULT 0,
    rest          DOUBLE NOT NULL DEFAULT 0,
    pass          BOOLEAN NOT NULL DEFAULT 0,
    cancel        BOOLEAN NOT NULL DEFAULT 0,
    djh           VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    employeename  VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    remark        VARCHAR(60) NOT NULL DEFAULT '' COLLATE NOCASE,
    outdate       DATE,
    storename     VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    hjss          DOUBLE NOT NULL DEFAULT 0,
    hjjs          DOUBLE NOT NULL DEFAULT 0,
    hjsl          DOUBLE NOT NULL DEFAULT 0,
    bankid        VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    sprate        DOUBLE NOT NULL DEFAULT 0,
    hbzl          VARCHAR(12) NOT NULL DEFAULT '' COLLATE NOCASE,
    opno1         VARCHAR(3) NOT NULL DEFAULT '' COLLATE NOCASE,
    opno2         VARCHAR(3) NOT NULL DEFAULT '' COLLATE NOCASE,
    opno3         VARCHAR(3) NOT NULL DEFAULT '' COLLATE NOCASE
);

CREATE TABLE bh_blist (
    intno         VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    billdate      DATE,
    customerintno VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    customerid    VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    customername  VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    tel           VARCHAR(30) NOT NULL DEFAULT '' COLLATE NOCASE,
    persondeal    VARCHAR(8) NOT NULL DEFAULT '' COLLATE NOCASE,
    balance       DOUBLE NOT NULL DEFAULT 0,
    amount        DOUBLE NOT NULL DEFAULT 0,
    pay           DOUBLE NOT NULL DEFAULT 0,
    deduck        DOUBLE NOT NULL DEFAULT 0,
    rest          DOUBLE NOT NULL DEFAULT 0,
    pass          BOOLEAN NOT NULL DEFAULT 0,
    cancel        BOOLEAN NOT NULL DEFAULT 0,
    djh           VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    employeename  VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    remark        VARCHAR(60) NOT NULL DEFAULT '' COLLATE NOCASE,
    outdate       DATE,
    storename     VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    hjss          DOUBLE NOT NULL DEFAULT 0,
    hjjs          DOUBLE NOT NULL DEFAULT 0,
    hjsl          DOUBLE NOT NULL DEFAULT 0,
    bankid        VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    sprate        DOUBLE NOT NULL DEFAULT 0,
    hbzl          VARCHAR(12) NOT NULL DEFAULT '' COLLATE NOCASE,
    opno1         VARCHAR(3) NOT NULL DEFAULT '' COLLATE NOCASE,
    opno2         VARCHAR(3) NOT NULL DEFAULT '' COLLATE NOCASE,
    opno3         VARCHAR(3) NOT NULL DEFAULT '' COLLATE NOCASE
);

CREATE TABLE inlist (
    intno         VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    billdate      DATE,
    customerintno VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    customerid    VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    customername  VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    tel           VARCHAR(30) NOT NULL DEFAULT '' COLLATE NOCASE,
    persondeal    VARCHAR(8) NOT NULL DEFAULT '' COLLATE NOCASE,
    balance       DOUBLE NOT NULL DEFAULT 0,
    amount        DOUBLE NOT NULL DEFAULT 0,
    pay           DOUBLE NOT NULL DEFAULT 0,
    deduck        DOUBLE NOT NULL DEFAULT 0,
    rest          DOUBLE NOT NULL DEFAULT 0,
    pass          BOOLEAN NOT NULL DEFAULT 0,
    cancel        BOOLEAN NOT NULL DEFAULT 0,
    djh           VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    employeename  VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    remark        VARCHAR(60) NOT NULL DEFAULT '' COLLATE NOCASE,
    outdate       DATE,
    storename     VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    hjss          DOUBLE NOT NULL DEFAULT 0,
    hjjs          DOUBLE NOT NULL DEFAULT 0,
    hjsl          DOUBLE NOT NULL DEFAULT 0,
    bankid        VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    sprate        DOUBLE NOT NULL DEFAULT 0,
    hbzl          VARCHAR(12) NOT NULL DEFAULT '' COLLATE NOCASE,
    opno1         VARCHAR(3) NOT NULL DEFAULT '' COLLATE NOCASE,
    opno2         VARCHAR(3) NOT NULL DEFAULT '' COLLATE NOCASE,
    opno3         VARCHAR(3) NOT NULL DEFAULT '' COLLATE NOCASE
);

CREATE TABLE inbacklist (
    intno         VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    billdate      DATE,
    customerintno VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    customerid    VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    customername  VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    tel           VARCHAR(30) NOT NULL DEFAULT '' COLLATE NOCASE,
    persondeal    VARCHAR(8) NOT NULL DEFAULT '' COLLATE NOCASE,
    balance       DOUBLE NOT NULL DEFAULT 0,
    amount        DOUBLE NOT NULL DEFAULT 0,
    pay           DOUBLE NOT NULL DEFAULT 0,
    deduck        DOUBLE NOT NULL DEFAULT 0,
    rest          DOUBLE NOT NULL DEFAULT 0,
    pass          BOOLEAN NOT NULL DEFAULT 0,
    cancel        BOOLEAN NOT NULL DEFAULT 0,
    djh           VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    employeename  VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    remark        VARCHAR(60) NOT NULL DEFAULT '' COLLATE NOCASE,
    outdate       DATE,
    storename     VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    hjss          DOUBLE NOT NULL DEFAULT 0,
    hjjs          DOUBLE NOT NULL DEFAULT 0,
    hjsl          DOUBLE NOT NULL DEFAULT 0,
    bankid        VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    sprate        DOUBLE NOT NULL DEFAULT 0,
    hbzl          VARCHAR(12) NOT NULL DEFAULT '' COLLATE NOCASE,
    opno1         VARCHAR(3) NOT NULL DEFAULT '' COLLATE NOCASE,
    opno2         VARCHAR(3) NOT NULL DEFAULT '' COLLATE NOCASE,
    opno3         VARCHAR(3) NOT NULL DEFAULT '' COLLATE NOCASE
);

CREATE TABLE bhlist (
    intno         VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    billdate      DATE,
    customerintno VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    customerid    VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    customername  VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    tel           VARCHAR(30) NOT NULL DEFAULT '' COLLATE NOCASE,
    persondeal    VARCHAR(8) NOT NULL DEFAULT '' COLLATE NOCASE,
    balance       DOUBLE NOT NULL DEFAULT 0,
    amount        DOUBLE NOT NULL DEFAULT 0,
    pay           DOUBLE NOT NULL DEFAULT 0,
    deduck        DOUBLE NOT NULL DEFAULT 0,
    rest          DOUBLE NOT NULL DEFAULT 0,
    pass          BOOLEAN NOT NULL DEFAULT 0,
    cancel        BOOLEAN NOT NULL DEFAULT 0,
    djh           VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    employeename  VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    remark        VARCHAR(60) NOT NULL DEFAULT '' COLLATE NOCASE,
    outdate       DATE,
    storename     VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    hjss          DOUBLE NOT NULL DEFAULT 0,
    hjjs          DOUBLE NOT NULL DEFAULT 0,
    hjsl          DOUBLE NOT NULL DEFAULT 0,
    bankid        VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    sprate        DOUBLE NOT NULL DEFAULT 0,
    hbzl          VARCHAR(12) NOT NULL DEFAULT '' COLLATE NOCASE,
    opno1         VARCHAR(3) NOT NULL DEFAULT '' COLLATE NOCASE,
    opno2         VARCHAR(3) NOT NULL DEFAULT '' COLLATE NOCASE,
    opno3         VARCHAR(3) NOT NULL DEFAULT '' COLLATE NOCASE
);

CREATE TABLE out_wlist (
    intno         VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    billdate      DATE,
    customerintno VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    customerid    VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    customername  VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    tel           VARCHAR(30) NOT NULL DEFAULT '' COLLATE NOCASE,
    persondeal    VARCHAR(8) NOT NULL DEFAULT '' COLLATE NOCASE,
    balance       DOUBLE NOT NULL DEFAULT 0,
    amount        DOUBLE NOT NULL DEFAULT 0,
    pay           DOUBLE NOT NULL DEFAULT 0,
    deduck        DOUBLE NOT NULL DEFAULT 0,
    rest          DOUBLE NOT NULL DEFAULT 0,
    pass          BOOLEAN NOT NULL DEFAULT 0,
    cancel        BOOLEAN NOT NULL DEFAULT 0,
    djh           VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    employeename  VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    remark        VARCHAR(60) NOT NULL DEFAULT '' COLLATE NOCASE,
    outdate       DATE,
    storename     VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    hjss          DOUBLE NOT NULL DEFAULT 0,
    hjjs          DOUBLE NOT NULL DEFAULT 0,
    hjsl          DOUBLE NOT NULL DEFAULT 0,
    bankid        VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    sprate        DOUBLE NOT NULL DEFAULT 0,
    hbzl          VARCHAR(12) NOT NULL DEFAULT '' COLLATE NOCASE,
    opno1         VARCHAR(3) NOT NULL DEFAULT '' COLLATE NOCASE,
    opno2         VARCHAR(3) NOT NULL DEFAULT '' COLLATE NOCASE,
    opno3         VARCHAR(3) NOT NULL DEFAULT '' COLLATE NOCASE
);

CREATE TABLE in_wlist (
    intno         VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    billdate      DATE,
    customerintno VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    customerid    VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    customername  VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    tel           VARCHAR(30) NOT NULL DEFAULT '' COLLATE NOCASE,
    persondeal    VARCHAR(8) NOT NULL DEFAULT '' COLLATE NOCASE,
    balance       DOUBLE NOT NULL DEFAULT 0,
    amount        DOUBLE NOT NULL DEFAULT 0,
    pay           DOUBLE NOT NULL DEFAULT 0,
    deduck        DOUBLE NOT NULL DEFAULT 0,
    rest          DOUBLE NOT NULL DEFAULT 0,
    pass          BOOLEAN NOT NULL DEFAULT 0,
    cancel        BOOLEAN NOT NULL DEFAULT 0,
    djh           VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    employeename  VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    remark        VARCHAR(60) NOT NULL DEFAULT '' COLLATE NOCASE,
    outdate       DATE,
    storename     VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    hjss          DOUBLE NOT NULL DEFAULT 0,
    hjjs          DOUBLE NOT NULL DEFAULT 0,
    hjsl          DOUBLE NOT NULL DEFAULT 0,
    bankid        VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    sprate        DOUBLE NOT NULL DEFAULT 0,
    hbzl          VARCHAR(12) NOT NULL DEFAULT '' COLLATE NOCASE,
    opno1         VARCHAR(3) NOT NULL DEFAULT '' COLLATE NOCASE,
    opno2         VARCHAR(3) NOT NULL DEFAULT '' COLLATE NOCASE,
    opno3         VARCHAR(3) NOT NULL DEFAULT '' COLLATE NOCASE
);

CREATE TABLE bh_wlist (
    intno         VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    billdate      DATE,
    customerintno VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    customerid    VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    customername  VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    tel           VARCHAR(30) NOT NULL DEFAULT '' COLLATE NOCASE,
    persondeal    VARCHAR(8) NOT NULL DEFAULT '' COLLATE NOCASE,
    balance       DOUBLE NOT NULL DEFAULT 0,
    amount        DOUBLE NOT NULL DEFAULT 0,
    pay           DOUBLE NOT NULL DEFAULT 0,
    deduck        DOUBLE NOT NULL DEFAULT 0,
    rest          DOUBLE NOT NULL DEFAULT 0,
    pass          BOOLEAN NOT NULL DEFAULT 0,
    cancel        BOOLEAN NOT NULL DEFAULT 0,
    djh           VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    employeename  VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    remark        VARCHAR(60) NOT NULL DEFAULT '' COLLATE NOCASE,
    outdate       DATE,
    storename     VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    hjss          DOUBLE NOT NULL DEFAULT 0,
    hjjs          DOUBLE NOT NULL DEFAULT 0,
    hjsl          DOUBLE NOT NULL DEFAULT 0,
    bankid        VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    sprate        DOUBLE NOT NULL DEFAULT 0,
    hbzl          VARCHAR(12) NOT NULL DEFAULT '' COLLATE NOCASE,
    opno1         VARCHAR(3) NOT NULL DEFAULT '' COLLATE NOCASE,
    opno2         VARCHAR(3) NOT NULL DEFAULT '' COLLATE NOCASE,
    opno3         VARCHAR(3) NOT NULL DEFAULT '' COLLATE NOCASE
);

CREATE TABLE getlist (
    intno         VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    billdate      DATE,
    customerintno VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    customerid    VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    customername  VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    tel           VARCHAR(30) NOT NULL DEFAULT '' COLLATE NOCASE,
    persondeal    VARCHAR(8) NOT NULL DEFAULT '' COLLATE NOCASE,
    balance       DOUBLE NOT NULL DEFAULT 0,
    amount        DOUBLE NOT NULL DEFAULT 0,
    pay           DOUBLE NOT NULL DEFAULT 0,
    deduck        DOUBLE NOT NULL DEFAULT 0,
    rest          DOUBLE NOT NULL DEFAULT 0,
    pass          BOOLEAN NOT NULL DEFAULT 0,
    cancel        BOOLEAN NOT NULL DEFAULT 0,
    djh           VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    employeename  VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    remark        VARCHAR(60) NOT NULL DEFAULT '' COLLATE NOCASE,
    outdate       DATE,
    storename     VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    hjss          DOUBLE NOT NULL DEFAULT 0,
    hjjs          DOUBLE NOT NULL DEFAULT 0,
    hjsl          DOUBLE NOT NULL DEFAULT 0,
    bankid        VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    sprate        DOUBLE NOT NULL DEFAULT 0,
    hbzl          VARCHAR(12) NOT NULL DEFAULT '' COLLATE NOCASE,
    opno1         VARCHAR(3) NOT NULL DEFAULT '' COLLATE NOCASE,
    opno2         VARCHAR(3) NOT NULL DEFAULT '' COLLATE NOCASE,
    opno3         VARCHAR(3) NOT NULL DEFAULT '' COLLATE NOCASE
);

CREATE TABLE putlist (
    intno         VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    billdate      DATE,
    customerintno VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    customerid    VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    customername  VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    tel           VARCHAR(30) NOT NULL DEFAULT '' COLLATE NOCASE,
    persondeal    VARCHAR(8) NOT NULL DEFAULT '' COLLATE NOCASE,
    balance       DOUBLE NOT NULL DEFAULT 0,
    amount        DOUBLE NOT NULL DEFAULT 0,
    pay           DOUBLE NOT NULL DEFAULT 0,
    deduck        DOUBLE NOT NULL DEFAULT 0,
    rest          DOUBLE NOT NULL DEFAULT 0,
    pass          BOOLEAN NOT NULL DEFAULT 0,
    cancel        BOOLEAN NOT NULL DEFAULT 0,
    djh           VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    employeename  VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    remark        VARCHAR(60) NOT NULL DEFAULT '' COLLATE NOCASE,
    outdate       DATE,
    storename     VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    hjss          DOUBLE NOT NULL DEFAULT 0,
    hjjs          DOUBLE NOT NULL DEFAULT 0,
    hjsl          DOUBLE NOT NULL DEFAULT 0,
    bankid        VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    sprate        DOUBLE NOT NULL DEFAULT 0,
    hbzl          VARCHAR(12) NOT NULL DEFAULT '' COLLATE NOCASE,
    opno1         VARCHAR(3) NOT NULL DEFAULT '' COLLATE NOCASE,
    opno2         VARCHAR(3) NOT NULL DEFAULT '' COLLATE NOCASE,
    opno3         VARCHAR(3) NOT NULL DEFAULT '' COLLATE NOCASE
);

CREATE TABLE tranlist (
    intno         VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    billdate      DATE,
    customerintno VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    customerid    VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    customername  VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    tel           VARCHAR(30) NOT NULL DEFAULT '' COLLATE NOCASE,
    persondeal    VARCHAR(8) NOT NULL DEFAULT '' COLLATE NOCASE,
    balance       DOUBLE NOT NULL DEFAULT 0,
    amount        DOUBLE NOT NULL DEFAULT 0,
    pay           DOUBLE NOT NULL DEFAULT 0,
    deduck        DOUBLE NOT NULL DEFAULT 0,
    rest          DOUBLE NOT NULL DEFAULT 0,
    pass          BOOLEAN NOT NULL DEFAULT 0,
    cancel        BOOLEAN NOT NULL DEFAULT 0,
    djh           VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    employeename  VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    remark        VARCHAR(60) NOT NULL DEFAULT '' COLLATE NOCASE,
    outdate       DATE,
    storename     VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    hjss          DOUBLE NOT NULL DEFAULT 0,
    hjjs          DOUBLE NOT NULL DEFAULT 0,
    hjsl          DOUBLE NOT NULL DEFAULT 0,
    bankid        VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    sprate        DOUBLE NOT NULL DEFAULT 0,
    hbzl          VARCHAR(12) NOT NULL DEFAULT '' COLLATE NOCASE,
    opno1         VARCHAR(3) NOT NULL DEFAULT '' COLLATE NOCASE,
    opno2         VARCHAR(3) NOT NULL DEFAULT '' COLLATE NOCASE,
    opno3         VARCHAR(3) NOT NULL DEFAULT '' COLLATE NOCASE
);

CREATE INDEX IF NOT EXISTS ix_outlist_intno ON outlist (intno);
CREATE INDEX IF NOT EXISTS ix_outlist_billdate ON outlist (billdate);
CREATE INDEX IF NOT EXISTS ix_outlist_customerintno ON outlist (customerintno);
CREATE INDEX IF NOT EXISTS ix_outbacklist_intno ON outbacklist (intno);
CREATE INDEX IF NOT EXISTS ix_outbacklist_billdate ON outbacklist (billdate);
CREATE INDEX IF NOT EXISTS ix_outbacklist_customerintno ON outbacklist (customerintno);
CREATE INDEX IF NOT EXISTS ix_out_slist_intno ON out_slist (intno);
CREATE INDEX IF NOT EXISTS ix_out_slist_billdate ON out_slist (billdate);
CREATE INDEX IF NOT EXISTS ix_out_slist_customerintno ON out_slist (customerintno);
CREATE INDEX IF NOT EXISTS ix_out_blist_intno ON out_blist (intno);
CREATE INDEX IF NOT EXISTS ix_out_blist_billdate ON out_blist (billdate);
CREATE INDEX IF NOT EXISTS ix_out_blist_customerintno ON out_blist (customerintno);
CREATE INDEX IF NOT EXISTS ix_in_mlist_intno ON in_mlist (intno);
CREATE INDEX IF NOT EXISTS ix_in_mlist_billdate ON in_mlist (billdate);
CREATE INDEX IF NOT EXISTS ix_in_mlist_customerintno ON in_mlist (customerintno);
CREATE INDEX IF NOT EXISTS ix_in_mbacklist_intno ON in_mbacklist (intno);
CREATE INDEX IF NOT EXISTS ix_in_mbacklist_billdate ON in_mbacklist (billdate);
CREATE INDEX IF NOT EXISTS ix_in_mbacklist_customerintno ON in_mbacklist (customerintno);
CREATE INDEX IF NOT EXISTS ix_dh_mlist_intno ON dh_mlist (intno);
CREATE INDEX IF NOT EXISTS ix_dh_mlist_billdate ON dh_mlist (billdate);
CREATE INDEX IF NOT EXISTS ix_dh_mlist_customerintno ON dh_mlist (customerintno);
CREATE INDEX IF NOT EXISTS ix_out_mlist_intno ON out_mlist (intno);
CREATE INDEX IF NOT EXISTS ix_out_mlist_billdate ON out_mlist (billdate);
CREATE INDEX IF NOT EXISTS ix_out_mlist_customerintno ON out_mlist (customerintno);
CREATE INDEX IF NOT EXISTS ix_out_mbacklist_intno ON out_mbacklist (intno);
CREATE INDEX IF NOT EXISTS ix_out_mbacklist_billdate ON out_mbacklist (billdate);
CREATE INDEX IF NOT EXISTS ix_out_mbacklist_customerintno ON out_mbacklist (customerintno);
CREATE INDEX IF NOT EXISTS ix_in_blist_intno ON in_blist (intno);
CREATE INDEX IF NOT EXISTS ix_in_blist_billdate ON in_blist (billdate);
CREATE INDEX IF NOT EXISTS ix_in_blist_customerintno ON in_blist (customerintno);
CREATE INDEX IF NOT EXISTS ix_bh_blist_intno ON bh_blist (intno);
CREATE INDEX IF NOT EXISTS ix_bh_blist_billdate ON bh_blist (billdate);
CREATE INDEX IF NOT EXISTS ix_bh_blist_customerintno ON bh_blist (customerintno);
CREATE INDEX IF NOT EXISTS ix_inlist_intno ON inlist (intno);
CREATE INDEX IF NOT EXISTS ix_inlist_billdate ON inlist (billdate);
CREATE INDEX IF NOT EXISTS ix_inlist_customerintno ON inlist (customerintno);
CREATE INDEX IF NOT EXISTS ix_inbacklist_intno ON inbacklist (intno);
CREATE INDEX IF NOT EXISTS ix_inbacklist_billdate ON inbacklist (billdate);
CREATE INDEX IF NOT EXISTS ix_inbacklist_customerintno ON inbacklist (customerintno);
CREATE INDEX IF NOT EXISTS ix_bhlist_intno ON bhlist (intno);
CREATE INDEX IF NOT EXISTS ix_bhlist_billdate ON bhlist (billdate);
CREATE INDEX IF NOT EXISTS ix_bhlist_customerintno ON bhlist (customerintno);
CREATE INDEX IF NOT EXISTS ix_out_wlist_intno ON out_wlist (intno);
CREATE INDEX IF NOT EXISTS ix_out_wlist_billdate ON out_wlist (billdate);
CREATE INDEX IF NOT EXISTS ix_out_wlist_customerintno ON out_wlist (customerintno);
CREATE INDEX IF NOT EXISTS ix_in_wlist_intno ON in_wlist (intno);
CREATE INDEX IF NOT EXISTS ix_in_wlist_billdate ON in_wlist (billdate);
CREATE INDEX IF NOT EXISTS ix_in_wlist_customerintno ON in_wlist (customerintno);
CREATE INDEX IF NOT EXISTS ix_bh_wlist_intno ON bh_wlist (intno);
CREATE INDEX IF NOT EXISTS ix_bh_wlist_billdate ON bh_wlist (billdate);
CREATE INDEX IF NOT EXISTS ix_bh_wlist_customerintno ON bh_wlist (customerintno);
CREATE INDEX IF NOT EXISTS ix_getlist_intno ON getlist (intno);
CREATE INDEX IF NOT EXISTS ix_getlist_billdate ON getlist (billdate);
CREATE INDEX IF NOT EXISTS ix_getlist_customerintno ON getlist (customerintno);
CREATE INDEX IF NOT EXISTS ix_putlist_intno ON putlist (intno);
CREATE INDEX IF NOT EXISTS ix_putlist_billdate ON putlist (billdate);
CREATE INDEX IF NOT EXISTS ix_putlist_customerintno ON putlist (customerintno);
CREATE INDEX IF NOT EXISTS ix_tranlist_intno ON tranlist (intno);
CREATE INDEX IF NOT EXISTS ix_tranlist_billdate ON tranlist (billdate);
CREATE INDEX IF NOT EXISTS ix_tranlist_customerintno ON tranlist (customerintno);

-- Document lines (one table per document type; all share the line record).
CREATE TABLE outdetail (
    intno         VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    mainintno     VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    spintno       VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    sphh          VARCHAR(15) NOT NULL DEFAULT '' COLLATE NOCASE,
    spmc          VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    spec          VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    unit          VARCHAR(6) NOT NULL DEFAULT '' COLLATE NOCASE,
    ss            DOUBLE NOT NULL DEFAULT 0,
    sl_s          DOUBLE NOT NULL DEFAULT 0,
    js            DOUBLE NOT NULL DEFAULT 0,
    sl_j          DOUBLE NOT NULL DEFAULT 0,
    sl            DOUBLE NOT NULL DEFAULT 0,
    dj_w          DOUBLE NOT NULL DEFAULT 0,
    rebate        DOUBLE NOT NULL DEFAULT 0,
    dj_n          DOUBLE NOT NULL DEFAULT 0,
    amount        DOUBLE NOT NULL DEFAULT 0,
    deduck        DOUBLE NOT NULL DEFAULT 0,
    pay           DOUBLE NOT NULL DEFAULT 0,
    rest          DOUBLE NOT NULL DEFAULT 0,
    remark        VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    billtype      VARCHAR(2) NOT NULL DEFAULT '' COLLATE NOCASE,
    billname      VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    billdate      DATE,
    customerintno VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    customername  VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    djh           VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    pass          BOOLEAN NOT NULL DEFAULT 0,
    cancel        BOOLEAN NOT NULL DEFAULT 0,
    bankid        VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    tvunion       VARCHAR(1) NOT NULL DEFAULT '' COLLATE NOCASE,
    hbzl          VARCHAR(12) NOT NULL DEFAULT '' COLLATE NOCASE
);

CREATE TABLE outbackdetail (
    intno         VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    mainintno     VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    spintno       VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    sphh          VARCHAR(15) NOT NULL DEFAULT '' COLLATE NOCASE,
    spmc          VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    spec          VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    unit          VARCHAR(6) NOT NULL DEFAULT '' COLLATE NOCASE,
    ss            DOUBLE NOT NULL DEFAULT 0,
    sl_s          DOUBLE NOT NULL DEFAULT 0,
    js            DOUBLE NOT NULL DEFAULT 0,
    sl_j          DOUBLE NOT NULL DEFAULT 0,
    sl            DOUBLE NOT NULL DEFAULT 0,
    dj_w          DOUBLE NOT NULL DEFAULT 0,
    rebate        DOUBLE NOT NULL DEFAULT 0,
    dj_n          DOUBLE NOT NULL DEFAULT 0,
    amount        DOUBLE NOT NULL DEFAULT 0,
    deduck        DOUBLE NOT NULL DEFAULT 0,
    pay           DOUBLE NOT NULL DEFAULT 0,
    rest          DOUBLE NOT NULL DEFAULT 0,
    remark        VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    billtype      VARCHAR(2) NOT NULL DEFAULT '' COLLATE NOCASE,
    billname      VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    billdate      DATE,
    customerintno VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    customername  VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    djh           VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    pass          BOOLEAN NOT NULL DEFAULT 0,
    cancel        BOOLEAN NOT NULL DEFAULT 0,
    bankid        VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    tvunion       VARCHAR(1) NOT NULL DEFAULT '' COLLATE NOCASE,
    hbzl          VARCHAR(12) NOT NULL DEFAULT '' COLLATE NOCASE
);

CREATE TABLE out_sdetail (
    intno         VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    mainintno     VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    spintno       VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    sphh          VARCHAR(15) NOT NULL DEFAULT '' COLLATE NOCASE,
    spmc          VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    spec          VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    unit          VARCHAR(6) NOT NULL DEFAULT '' COLLATE NOCASE,
    ss            DOUBLE NOT NULL DEFAULT 0,
    sl_s          DOUBLE NOT NULL DEFAULT 0,
    js            DOUBLE NOT NULL DEFAULT 0,
    sl_j          DOUBLE NOT NULL DEFAULT 0,
    sl            DOUBLE NOT NULL DEFAULT 0,
    dj_w          DOUBLE NOT NULL DEFAULT 0,
    rebate        DOUBLE NOT NULL DEFAULT 0,
    dj_n          DOUBLE NOT NULL DEFAULT 0,
    amount        DOUBLE NOT NULL DEFAULT 0,
    deduck        DOUBLE NOT NULL DEFAULT 0,
    pay           DOUBLE NOT NULL DEFAULT 0,
    rest          DOUBLE NOT NULL DEFAULT 0,
    remark        VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    billtype      VARCHAR(2) NOT NULL DEFAULT '' COLLATE NOCASE,
    billname      VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    billdate      DATE,
    customerintno VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    customername  VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    djh           VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    pass          BOOLEAN NOT NULL DEFAULT 0,
    cancel        BOOLEAN NOT NULL DEFAULT 0,
    bankid        VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    tvunion       VARCHAR(1) NOT NULL DEFAULT '' COLLATE NOCASE,
    hbzl          VARCHAR(12) NOT NULL DEFAULT '' COLLATE NOCASE
);

CREATE TABLE out_bdetail (
    intno         VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    mainintno     VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    spintno       VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    sphh          VARCHAR(15) NOT NULL DEFAULT '' COLLATE NOCASE,
    spmc          VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    spec          VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    unit          VARCHAR(6) NOT NULL DEFAULT '' COLLATE NOCASE,
    ss            DOUBLE NOT NULL DEFAULT 0,
    sl_s          DOUBLE NOT NULL DEFAULT 0,
    js            DOUBLE NOT NULL DEFAULT 0,
    sl_j          DOUBLE NOT NULL DEFAULT 0,
    sl            DOUBLE NOT NULL DEFAULT 0,
    dj_w          DOUBLE NOT NULL DEFAULT 0,
    rebate        DOUBLE NOT NULL DEFAULT 0,
    dj_n          DOUBLE NOT NULL DEFAULT 0,
    amount        DOUBLE NOT NULL DEFAULT 0,
    deduck        DOUBLE NOT NULL DEFAULT 0,
    pay           DOUBLE NOT NULL DEFAULT 0,
    rest          DOUBLE NOT NULL DEFAULT 0,
    remark        VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    billtype      VARCHAR(2) NOT NULL DEFAULT '' COLLATE NOCASE,
    billname      VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    billdate      DATE,
    customerintno VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    customername  VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    djh           VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    pass          BOOLEAN NOT NULL DEFAULT 0,
    cancel        BOOLEAN NOT NULL DEFAULT 0,
    bankid        VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    tvunion       VARCHAR(1) NOT NULL DEFAULT '' COLLATE NOCASE,
    hbzl          VARCHAR(12) NOT NULL DEFAULT '' COLLATE NOCASE
);

CREATE TABLE in_mdetail (
    intno         VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    mainintno     VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    spintno       VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    sphh          VARCHAR(15) NOT NULL DEFAULT '' COLLATE NOCASE,
    spmc          VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    spec          VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    unit          VARCHAR(6) NOT NULL DEFAULT '' COLLATE NOCASE,
    ss            DOUBLE NOT NULL DEFAULT 0,
    sl_s          DOUBLE NOT NULL DEFAULT 0,
    js            DOUBLE NOT NULL DEFAULT 0,
    sl_j          DOUBLE NOT NULL DEFAULT 0,
    sl            DOUBLE NOT NULL DEFAULT 0,
    dj_w          DOUBLE NOT NULL DEFAULT 0,
    rebate        DOUBLE NOT NULL DEFAULT 0,
    dj_n          DOUBLE NOT NULL DEFAULT 0,
    amount        DOUBLE NOT NULL DEFAULT 0,
    deduck        DOUBLE NOT NULL DEFAULT 0,
    pay           DOUBLE NOT NULL DEFAULT 0,
    rest          DOUBLE NOT NULL DEFAULT 0,
    remark        VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    billtype      VARCHAR(2) NOT NULL DEFAULT '' COLLATE NOCASE,
    billname      VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    billdate      DATE,
    customerintno VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    customername  VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    djh           VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    pass          BOOLEAN NOT NULL DEFAULT 0,
    cancel        BOOLEAN NOT NULL DEFAULT 0,
    bankid        VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    tvunion       VARCHAR(1) NOT NULL DEFAULT '' COLLATE NOCASE,
    hbzl          VARCHAR(12) NOT NULL DEFAULT '' COLLATE NOCASE
);

CREATE TABLE in_mbackdetail (
    intno         VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    mainintno     VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    spintno       VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    sphh          VARCHAR(15) NOT NULL DEFAULT '' COLLATE NOCASE,
    spmc          VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    spec          VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    unit          VARCHAR(6) NOT NULL DEFAULT '' COLLATE NOCASE,
    ss            DOUBLE NOT NULL DEFAULT 0,
    sl_s          DOUBLE NOT NULL DEFAULT 0,
    js            DOUBLE NOT NULL DEFAULT 0,
    sl_j          DOUBLE NOT NULL DEFAULT 0,
    sl            DOUBLE NOT NULL DEFAULT 0,
    dj_w          DOUBLE NOT NULL DEFAULT 0,
    rebate        DOUBLE NOT NULL DEFAULT 0,
    dj_n          DOUBLE NOT NULL DEFAULT 0,
    amount        DOUBLE NOT NULL DEFAULT 0,
    deduck        DOUBLE NOT NULL DEFAULT 0,
    pay           DOUBLE NOT NULL DEFAULT 0,
    rest          DOUBLE NOT NULL DEFAULT 0,
    remark        VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    billtype      VARCHAR(2) NOT NULL DEFAULT '' COLLATE NOCASE,
    billname      VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    billdate      DATE,
    customerintno VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    customername  VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    djh           VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    pass          BOOLEAN NOT NULL DEFAULT 0,
    cancel        BOOLEAN NOT NULL DEFAULT 0,
    bankid        VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    tvunion       VARCHAR(1) NOT NULL DEFAULT '' COLLATE NOCASE,
    hbzl          VARCHAR(12) NOT NULL DEFAULT '' COLLATE NOCASE
);

CREATE TABLE dh_mdetail (
    intno         VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    mainintno     VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    spintno       VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    sphh          VARCHAR(15) NOT NULL DEFAULT '' COLLATE NOCASE,
    spmc          VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    spec          VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    unit          VARCHAR(6) NOT NULL DEFAULT '' COLLATE NOCASE,
    ss            DOUBLE NOT NULL DEFAULT 0,
    sl_s          DOUBLE NOT NULL DEFAULT 0,
    js            DOUBLE NOT NULL DEFAULT 0,
    sl_j          DOUBLE NOT NULL DEFAULT 0,
    sl            DOUBLE NOT NULL DEFAULT 0,
    dj_w          DOUBLE NOT NULL DEFAULT 0,
    rebate        DOUBLE NOT NULL DEFAULT 0,
    dj_n          DOUBLE NOT NULL DEFAULT 0,
    amount        DOUBLE NOT NULL DEFAULT 0,
    deduck        DOUBLE NOT NULL DEFAULT 0,
    pay           DOUBLE NOT NULL DEFAULT 0,
    rest          DOUBLE NOT NULL DEFAULT 0,
    remark        VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    billtype      VARCHAR(2) NOT NULL DEFAULT '' COLLATE NOCASE,
    billname      VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    billdate      DATE,
    customerintno VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    customername  VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    djh           VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    pass          BOOLEAN NOT NULL DEFAULT 0,
    cancel        BOOLEAN NOT NULL DEFAULT 0,
    bankid        VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    tvunion       VARCHAR(1) NOT NULL DEFAULT '' COLLATE NOCASE,
    hbzl          VARCHAR(12) NOT NULL DEFAULT '' COLLATE NOCASE
);

CREATE TABLE out_mdetail (
    intno         VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    mainintno     VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    spintno       VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    sphh          VARCHAR(15) NOT NULL DEFAULT '' COLLATE NOCASE,
    spmc          VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    spec          VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    unit          VARCHAR(6) NOT NULL DEFAULT '' COLLATE NOCASE,
    ss            DOUBLE NOT NULL DEFAULT 0,
    sl_s          DOUBLE NOT NULL DEFAULT 0,
    js            DOUBLE NOT NULL DEFAULT 0,
    sl_j          DOUBLE NOT NULL DEFAULT 0,
    sl            DOUBLE NOT NULL DEFAULT 0,
    dj_w          DOUBLE NOT NULL DEFAULT 0,
    rebate        DOUBLE NOT NULL DEFAULT 0,
    dj_n          DOUBLE NOT NULL DEFAULT 0,
    amount        DOUBLE NOT NULL DEFAULT 0,
    deduck        DOUBLE NOT NULL DEFAULT 0,
    pay           DOUBLE NOT NULL DEFAULT 0,
    rest          DOUBLE NOT NULL DEFAULT 0,
    remark        VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    billtype      VARCHAR(2) NOT NULL DEFAULT '' COLLATE NOCASE,
    billname      VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    billdate      DATE,
    customerintno VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    customername  VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    djh           VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    pass          BOOLEAN NOT NULL DEFAULT 0,
    cancel        BOOLEAN NOT NULL DEFAULT 0,
    bankid        VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    tvunion       VARCHAR(1) NOT NULL DEFAULT '' COLLATE NOCASE,
    hbzl          VARCHAR(12) NOT NULL DEFAULT '' COLLATE NOCASE
);

CREATE TABLE out_mbackdetail (
    intno         VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    mainintno     VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    spintno       VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    sphh          VARCHAR(15) NOT NULL DEFAULT '' COLLATE NOCASE,
    spmc          VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    spec          VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    unit          VARCHAR(6) NOT NULL DEFAULT '' COLLATE NOCASE,
    ss            DOUBLE NOT NULL DEFAULT 0,
    sl_s          DOUBLE NOT NULL DEFAULT 0,
    js            DOUBLE NOT NULL DEFAULT 0,
    sl_j          DOUBLE NOT NULL DEFAULT 0,
    sl            DOUBLE NOT NULL DEFAULT 0,
    dj_w          DOUBLE NOT NULL DEFAULT 0,
    rebate        DOUBLE NOT NULL DEFAULT 0,
    dj_n          DOUBLE NOT NULL DEFAULT 0,
    amount        DOUBLE NOT NULL DEFAULT 0,
    deduck        DOUBLE NOT NULL DEFAULT 0,
    pay           DOUBLE NOT NULL DEFAULT 0,
    rest          DOUBLE NOT NULL DEFAULT 0,
    remark        VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    billtype      VARCHAR(2) NOT NULL DEFAULT '' COLLATE NOCASE,
    billname      VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    billdate      DATE,
    customerintno VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    customername  VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    djh           VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    pass          BOOLEAN NOT NULL DEFAULT 0,
    cancel        BOOLEAN NOT NULL DEFAULT 0,
    bankid        VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    tvunion       VARCHAR(1) NOT NULL DEFAULT '' COLLATE NOCASE,
    hbzl          VARCHAR(12) NOT NULL DEFAULT '' COLLATE NOCASE
);

CREATE TABLE in_bdetail (
    intno         VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    mainintno     VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    spintno       VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    sphh          VARCHAR(15) NOT NULL DEFAULT '' COLLATE NOCASE,
    spmc          VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    spec          VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    unit          VARCHAR(6) NOT NULL DEFAULT '' COLLATE NOCASE,
    ss            DOUBLE NOT NULL DEFAULT 0,
    sl_s          DOUBLE NOT NULL DEFAULT 0,
    js            DOUBLE NOT NULL DEFAULT 0,
    sl_j          DOUBLE NOT NULL DEFAULT 0,
    sl            DOUBLE NOT NULL DEFAULT 0,
    dj_w          DOUBLE NOT NULL DEFAULT 0,
    rebate        DOUBLE NOT NULL DEFAULT 0,
    dj_n          DOUBLE NOT NULL DEFAULT 0,
    amount        DOUBLE NOT NULL DEFAULT 0,
    deduck        DOUBLE NOT NULL DEFAULT 0,
    pay           DOUBLE NOT NULL DEFAULT 0,
    rest          DOUBLE NOT NULL DEFAULT 0,
    remark        VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    billtype      VARCHAR(2) NOT NULL DEFAULT '' COLLATE NOCASE,
    billname      VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    billdate      DATE,
    customerintno VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    customername  VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    djh           VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    pass          BOOLEAN NOT NULL DEFAULT 0,
    cancel        BOOLEAN NOT NULL DEFAULT 0,
    bankid        VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    tvunion       VARCHAR(1) NOT NULL DEFAULT '' COLLATE NOCASE,
    hbzl          VARCHAR(12) NOT NULL DEFAULT '' COLLATE NOCASE
);

CREATE TABLE bh_bdetail (
    intno         VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    mainintno     VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    spintno       VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    sphh          VARCHAR(15) NOT NULL DEFAULT '' COLLATE NOCASE,
    spmc          VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    spec          VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    unit          VARCHAR(6) NOT NULL DEFAULT '' COLLATE NOCASE,
    ss            DOUBLE NOT NULL DEFAULT 0,
    sl_s          DOUBLE NOT NULL DEFAULT 0,
    js            DOUBLE NOT NULL DEFAULT 0,
    sl_j          DOUBLE NOT NULL DEFAULT 0,
    sl            DOUBLE NOT NULL DEFAULT 0,
    dj_w          DOUBLE NOT NULL DEFAULT 0,
    rebate        DOUBLE NOT NULL DEFAULT 0,
    dj_n          DOUBLE NOT NULL DEFAULT 0,
    amount        DOUBLE NOT NULL DEFAULT 0,
    deduck        DOUBLE NOT NULL DEFAULT 0,
    pay           DOUBLE NOT NULL DEFAULT 0,
    rest          DOUBLE NOT NULL DEFAULT 0,
    remark        VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    billtype      VARCHAR(2) NOT NULL DEFAULT '' COLLATE NOCASE,
    billname      VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    billdate      DATE,
    customerintno VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    customername  VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    djh           VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    pass          BOOLEAN NOT NULL DEFAULT 0,
    cancel        BOOLEAN NOT NULL DEFAULT 0,
    bankid        VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    tvunion       VARCHAR(1) NOT NULL DEFAULT '' COLLATE NOCASE,
    hbzl          VARCHAR(12) NOT NULL DEFAULT '' COLLATE NOCASE
);

CREATE TABLE indetail (
    intno         VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    mainintno     VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    spintno       VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    sphh          VARCHAR(15) NOT NULL DEFAULT '' COLLATE NOCASE,
    spmc          VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    spec          VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    unit          VARCHAR(6) NOT NULL DEFAULT '' COLLATE NOCASE,
    ss            DOUBLE NOT NULL DEFAULT 0,
    sl_s          DOUBLE NOT NULL DEFAULT 0,
    js            DOUBLE NOT NULL DEFAULT 0,
    sl_j          DOUBLE NOT NULL DEFAULT 0,
    sl            DOUBLE NOT NULL DEFAULT 0,
    dj_w          DOUBLE NOT NULL DEFAULT 0,
    rebate        DOUBLE NOT NULL DEFAULT 0,
    dj_n          DOUBLE NOT NULL DEFAULT 0,
    amount        DOUBLE NOT NULL DEFAULT 0,
    deduck        DOUBLE NOT NULL DEFAULT 0,
    pay           DOUBLE NOT NULL DEFAULT 0,
    rest          DOUBLE NOT NULL DEFAULT 0,
    remark        VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    billtype      VARCHAR(2) NOT NULL DEFAULT '' COLLATE NOCASE,
    billname      VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    billdate      DATE,
    customerintno VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    customername  VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    djh           VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    pass          BOOLEAN NOT NULL DEFAULT 0,
    cancel        BOOLEAN NOT NULL DEFAULT 0,
    bankid        VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    tvunion       VARCHAR(1) NOT NULL DEFAULT '' COLLATE NOCASE,
    hbzl          VARCHAR(12) NOT NULL DEFAULT '' COLLATE NOCASE
);

CREATE TABLE inbackdetail (
    intno         VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    mainintno     VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    spintno       VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    sphh          VARCHAR(15) NOT NULL DEFAULT '' COLLATE NOCASE,
    spmc          VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    spec          VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    unit          VARCHAR(6) NOT NULL DEFAULT '' COLLATE NOCASE,
    ss            DOUBLE NOT NULL DEFAULT 0,
    sl_s          DOUBLE NOT NULL DEFAULT 0,
    js            DOUBLE NOT NULL DEFAULT 0,
    sl_j          DOUBLE NOT NULL DEFAULT 0,
    sl            DOUBLE NOT NULL DEFAULT 0,
    dj_w          DOUBLE NOT NULL DEFAULT 0,
    rebate        DOUBLE NOT NULL DEFAULT 0,
    dj_n          DOUBLE NOT NULL DEFAULT 0,
    amount        DOUBLE NOT NULL DEFAULT 0,
    deduck        DOUBLE NOT NULL DEFAULT 0,
    pay           DOUBLE NOT NULL DEFAULT 0,
    rest          DOUBLE NOT NULL DEFAULT 0,
    remark        VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    billtype      VARCHAR(2) NOT NULL DEFAULT '' COLLATE NOCASE,
    billname      VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    billdate      DATE,
    customerintno VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    customername  VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    djh           VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    pass          BOOLEAN NOT NULL DEFAULT 0,
    cancel        BOOLEAN NOT NULL DEFAULT 0,
    bankid        VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    tvunion       VARCHAR(1) NOT NULL DEFAULT '' COLLATE NOCASE,
    hbzl          VARCHAR(12) NOT NULL DEFAULT '' COLLATE NOCASE
);

CREATE TABLE bhdetail (
    intno         VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    mainintno     VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    spintno       VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    sphh          VARCHAR(15) NOT NULL DEFAULT '' COLLATE NOCASE,
    spmc          VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    spec          VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    unit          VARCHAR(6) NOT NULL DEFAULT '' COLLATE NOCASE,
    ss            DOUBLE NOT NULL DEFAULT 0,
    sl_s          DOUBLE NOT NULL DEFAULT 0,
    js            DOUBLE NOT NULL DEFAULT 0,
    sl_j          DOUBLE NOT NULL DEFAULT 0,
    sl            DOUBLE NOT NULL DEFAULT 0,
    dj_w          DOUBLE NOT NULL DEFAULT 0,
    rebate        DOUBLE NOT NULL DEFAULT 0,
    dj_n          DOUBLE NOT NULL DEFAULT 0,
    amount        DOUBLE NOT NULL DEFAULT 0,
    deduck        DOUBLE NOT NULL DEFAULT 0,
    pay           DOUBLE NOT NULL DEFAULT 0,
    rest          DOUBLE NOT NULL DEFAULT 0,
    remark        VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    billtype      VARCHAR(2) NOT NULL DEFAULT '' COLLATE NOCASE,
    billname      VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    billdate      DATE,
    customerintno VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    customername  VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    djh           VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    pass          BOOLEAN NOT NULL DEFAULT 0,
    cancel        BOOLEAN NOT NULL DEFAULT 0,
    bankid        VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    tvunion       VARCHAR(1) NOT NULL DEFAULT '' COLLATE NOCASE,
    hbzl          VARCHAR(12) NOT NULL DEFAULT '' COLLATE NOCASE
);

CREATE TABLE out_wdetail (
    intno         VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    mainintno     VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    spintno       VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    sphh          VARCHAR(15) NOT NULL DEFAULT '' COLLATE NOCASE,
    spmc          VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    spec          VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    unit          VARCHAR(6) NOT NULL DEFAULT '' COLLATE NOCASE,
    ss            DOUBLE NOT NULL DEFAULT 0,
    sl_s          DOUBLE NOT NULL DEFAULT 0,
    js            DOUBLE NOT NULL DEFAULT 0,
    sl_j          DOUBLE NOT NULL DEFAULT 0,
    sl            DOUBLE NOT NULL DEFAULT 0,
    dj_w          DOUBLE NOT NULL DEFAULT 0,
    rebate        DOUBLE NOT NULL DEFAULT 0,
    dj_n          DOUBLE NOT NULL DEFAULT 0,
    amount        DOUBLE NOT NULL DEFAULT 0,
    deduck        DOUBLE NOT NULL DEFAULT 0,
    pay           DOUBLE NOT NULL DEFAULT 0,
    rest          DOUBLE NOT NULL DEFAULT 0,
    remark        VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    billtype      VARCHAR(2) NOT NULL DEFAULT '' COLLATE NOCASE,
    billname      VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    billdate      DATE,
    customerintno VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    customername  VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    djh           VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    pass          BOOLEAN NOT NULL DEFAULT 0,
    cancel        BOOLEAN NOT NULL DEFAULT 0,
    bankid        VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    tvunion       VARCHAR(1) NOT NULL DEFAULT '' COLLATE NOCASE,
    hbzl          VARCHAR(12) NOT NULL DEFAULT '' COLLATE NOCASE
);

CREATE TABLE in_wdetail (
    intno         VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    mainintno     VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    spintno       VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    sphh          VARCHAR(15) NOT NULL DEFAULT '' COLLATE NOCASE,
    spmc          VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    spec          VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    unit          VARCHAR(6) NOT NULL DEFAULT '' COLLATE NOCASE,
    ss            DOUBLE NOT NULL DEFAULT 0,
    sl_s          DOUBLE NOT NULL DEFAULT 0,
    js            DOUBLE NOT NULL DEFAULT 0,
    sl_j          DOUBLE NOT NULL DEFAULT 0,
    sl            DOUBLE NOT NULL DEFAULT 0,
    dj_w          DOUBLE NOT NULL DEFAULT 0,
    rebate        DOUBLE NOT NULL DEFAULT 0,
    dj_n          DOUBLE NOT NULL DEFAULT 0,
    amount        DOUBLE NOT NULL DEFAULT 0,
    deduck        DOUBLE NOT NULL DEFAULT 0,
    pay           DOUBLE NOT NULL DEFAULT 0,
    rest          DOUBLE NOT NULL DEFAULT 0,
    remark        VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    billtype      VARCHAR(2) NOT NULL DEFAULT '' COLLATE NOCASE,
    billname      VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    billdate      DATE,
    customerintno VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    customername  VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    djh           VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    pass          BOOLEAN NOT NULL DEFAULT 0,
    cancel        BOOLEAN NOT NULL DEFAULT 0,
    bankid        VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    tvunion       VARCHAR(1) NOT NULL DEFAULT '' COLLATE NOCASE,
    hbzl          VARCHAR(12) NOT NULL DEFAULT '' COLLATE NOCASE
);

CREATE TABLE bh_wdetail (
    intno         VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    mainintno     VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    spintno       VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    sphh          VARCHAR(15) NOT NULL DEFAULT '' COLLATE NOCASE,
    spmc          VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    spec          VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    unit          VARCHAR(6) NOT NULL DEFAULT '' COLLATE NOCASE,
    ss            DOUBLE NOT NULL DEFAULT 0,
    sl_s          DOUBLE NOT NULL DEFAULT 0,
    js            DOUBLE NOT NULL DEFAULT 0,
    sl_j          DOUBLE NOT NULL DEFAULT 0,
    sl            DOUBLE NOT NULL DEFAULT 0,
    dj_w          DOUBLE NOT NULL DEFAULT 0,
    rebate        DOUBLE NOT NULL DEFAULT 0,
    dj_n          DOUBLE NOT NULL DEFAULT 0,
    amount        DOUBLE NOT NULL DEFAULT 0,
    deduck        DOUBLE NOT NULL DEFAULT 0,
    pay           DOUBLE NOT NULL DEFAULT 0,
    rest          DOUBLE NOT NULL DEFAULT 0,
    remark        VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    billtype      VARCHAR(2) NOT NULL DEFAULT '' COLLATE NOCASE,
    billname      VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    billdate      DATE,
    customerintno VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    customername  VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    djh           VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    pass          BOOLEAN NOT NULL DEFAULT 0,
    cancel        BOOLEAN NOT NULL DEFAULT 0,
    bankid        VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    tvunion       VARCHAR(1) NOT NULL DEFAULT '' COLLATE NOCASE,
    hbzl          VARCHAR(12) NOT NULL DEFAULT '' COLLATE NOCASE
);

CREATE TABLE getdetail (
    intno         VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    mainintno     VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    spintno       VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    sphh          VARCHAR(15) NOT NULL DEFAULT '' COLLATE NOCASE,
    spmc          VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    spec          VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    unit          VARCHAR(6) NOT NULL DEFAULT '' COLLATE NOCASE,
    ss            DOUBLE NOT NULL DEFAULT 0,
    sl_s          DOUBLE NOT NULL DEFAULT 0,
    js            DOUBLE NOT NULL DEFAULT 0,
    sl_j          DOUBLE NOT NULL DEFAULT 0,
    sl            DOUBLE NOT NULL DEFAULT 0,
    dj_w          DOUBLE NOT NULL DEFAULT 0,
    rebate        DOUBLE NOT NULL DEFAULT 0,
    dj_n          DOUBLE NOT NULL DEFAULT 0,
    amount        DOUBLE NOT NULL DEFAULT 0,
    deduck        DOUBLE NOT NULL DEFAULT 0,
    pay           DOUBLE NOT NULL DEFAULT 0,
    rest          DOUBLE NOT NULL DEFAULT 0,
    remark        VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    billtype      VARCHAR(2) NOT NULL DEFAULT '' COLLATE NOCASE,
    billname      VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    billdate      DATE,
    customerintno VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    customername  VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    djh           VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    pass          BOOLEAN NOT NULL DEFAULT 0,
    cancel        BOOLEAN NOT NULL DEFAULT 0,
    bankid        VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    tvunion       VARCHAR(1) NOT NULL DEFAULT '' COLLATE NOCASE,
    hbzl          VARCHAR(12) NOT NULL DEFAULT '' COLLATE NOCASE
);

CREATE TABLE putdetail (
    intno         VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    mainintno     VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    spintno       VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    sphh          VARCHAR(15) NOT NULL DEFAULT '' COLLATE NOCASE,
    spmc          VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    spec          VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    unit          VARCHAR(6) NOT NULL DEFAULT '' COLLATE NOCASE,
    ss            DOUBLE NOT NULL DEFAULT 0,
    sl_s          DOUBLE NOT NULL DEFAULT 0,
    js            DOUBLE NOT NULL DEFAULT 0,
    sl_j          DOUBLE NOT NULL DEFAULT 0,
    sl            DOUBLE NOT NULL DEFAULT 0,
    dj_w          DOUBLE NOT NULL DEFAULT 0,
    rebate        DOUBLE NOT NULL DEFAULT 0,
    dj_n          DOUBLE NOT NULL DEFAULT 0,
    amount        DOUBLE NOT NULL DEFAULT 0,
    deduck        DOUBLE NOT NULL DEFAULT 0,
    pay           DOUBLE NOT NULL DEFAULT 0,
    rest          DOUBLE NOT NULL DEFAULT 0,
    remark        VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    billtype      VARCHAR(2) NOT NULL DEFAULT '' COLLATE NOCASE,
    billname      VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    billdate      DATE,
    customerintno VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    customername  VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    djh           VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    pass          BOOLEAN NOT NULL DEFAULT 0,
    cancel        BOOLEAN NOT NULL DEFAULT 0,
    bankid        VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    tvunion       VARCHAR(1) NOT NULL DEFAULT '' COLLATE NOCASE,
    hbzl          VARCHAR(12) NOT NULL DEFAULT '' COLLATE NOCASE
);

CREATE TABLE trandetail (
    intno         VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    mainintno     VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    spintno       VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    sphh          VARCHAR(15) NOT NULL DEFAULT '' COLLATE NOCASE,
    spmc          VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    spec          VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    unit          VARCHAR(6) NOT NULL DEFAULT '' COLLATE NOCASE,
    ss            DOUBLE NOT NULL DEFAULT 0,
    sl_s          DOUBLE NOT NULL DEFAULT 0,
    js            DOUBLE NOT NULL DEFAULT 0,
    sl_j          DOUBLE NOT NULL DEFAULT 0,
    sl            DOUBLE NOT NULL DEFAULT 0,
    dj_w          DOUBLE NOT NULL DEFAULT 0,
    rebate        DOUBLE NOT NULL DEFAULT 0,
    dj_n          DOUBLE NOT NULL DEFAULT 0,
    amount        DOUBLE NOT NULL DEFAULT 0,
    deduck        DOUBLE NOT NULL DEFAULT 0,
    pay           DOUBLE NOT NULL DEFAULT 0,
    rest          DOUBLE NOT NULL DEFAULT 0,
    remark        VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    billtype      VARCHAR(2) NOT NULL DEFAULT '' COLLATE NOCASE,
    billname      VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    billdate      DATE,
    customerintno VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    customername  VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    djh           VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    pass          BOOLEAN NOT NULL DEFAULT 0,
    cancel        BOOLEAN NOT NULL DEFAULT 0,
    bankid        VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    tvunion       VARCHAR(1) NOT NULL DEFAULT '' COLLATE NOCASE,
    hbzl          VARCHAR(12) NOT NULL DEFAULT '' COLLATE NOCASE
);

CREATE INDEX IF NOT EXISTS ix_outdetail_intno ON outdetail (intno);
CREATE INDEX IF NOT EXISTS ix_outdetail_mainintno ON outdetail (mainintno);
CREATE INDEX IF NOT EXISTS ix_outdetail_spintno ON outdetail (spintno);
CREATE INDEX IF NOT EXISTS ix_outdetail_billdate ON outdetail (billdate);
CREATE INDEX IF NOT EXISTS ix_outdetail_customerintno ON outdetail (customerintno);
CREATE INDEX IF NOT EXISTS ix_outbackdetail_intno ON outbackdetail (intno);
CREATE INDEX IF NOT EXISTS ix_outbackdetail_mainintno ON outbackdetail (mainintno);
CREATE INDEX IF NOT EXISTS ix_outbackdetail_spintno ON outbackdetail (spintno);
CREATE INDEX IF NOT EXISTS ix_outbackdetail_billdate ON outbackdetail (billdate);
CREATE INDEX IF NOT EXISTS ix_outbackdetail_customerintno ON outbackdetail (customerintno);
CREATE INDEX IF NOT EXISTS ix_out_sdetail_intno ON out_sdetail (intno);
CREATE INDEX IF NOT EXISTS ix_out_sdetail_mainintno ON out_sdetail (mainintno);
CREATE INDEX IF NOT EXISTS ix_out_sdetail_spintno ON out_sdetail (spintno);
CREATE INDEX IF NOT EXISTS ix_out_sdetail_billdate ON out_sdetail (billdate);
CREATE INDEX IF NOT EXISTS ix_out_sdetail_customerintno ON out_sdetail (customerintno);
CREATE INDEX IF NOT EXISTS ix_out_bdetail_intno ON out_bdetail (intno);
CREATE INDEX IF NOT EXISTS ix_out_bdetail_mainintno ON out_bdetail (mainintno);
CREATE INDEX IF NOT EXISTS ix_out_bdetail_spintno ON out_bdetail (spintno);
CREATE INDEX IF NOT EXISTS ix_out_bdetail_billdate ON out_bdetail (billdate);
CREATE INDEX IF NOT EXISTS ix_out_bdetail_customerintno ON out_bdetail (customerintno);
CREATE INDEX IF NOT EXISTS ix_in_mdetail_intno ON in_mdetail (intno);
CREATE INDEX IF NOT EXISTS ix_in_mdetail_mainintno ON in_mdetail (mainintno);
CREATE INDEX IF NOT EXISTS ix_in_mdetail_spintno ON in_mdetail (spintno);
CREATE INDEX IF NOT EXISTS ix_in_mdetail_billdate ON in_mdetail (billdate);
CREATE INDEX IF NOT EXISTS ix_in_mdetail_customerintno ON in_mdetail (customerintno);
CREATE INDEX IF NOT EXISTS ix_in_mbackdetail_intno ON in_mbackdetail (intno);
CREATE INDEX IF NOT EXISTS ix_in_mbackdetail_mainintno ON in_mbackdetail (mainintno);
CREATE INDEX IF NOT EXISTS ix_in_mbackdetail_spintno ON in_mbackdetail (spintno);
CREATE INDEX IF NOT EXISTS ix_in_mbackdetail_billdate ON in_mbackdetail (billdate);
CREATE INDEX IF NOT EXISTS ix_in_mbackdetail_customerintno ON in_mbackdetail (customerintno);
-- Summaries narrowed to one supplier read its lines of the period; the supplier ledger reads
-- every line of one supplier, its code compared trimmed and without regard to letter case.
CREATE INDEX IF NOT EXISTS ix_in_mdetail_partner_date ON in_mdetail (customerintno, billdate);
CREATE INDEX IF NOT EXISTS ix_in_mbackdetail_partner_date ON in_mbackdetail (customerintno, billdate);
CREATE INDEX IF NOT EXISTS ix_in_mdetail_partner ON in_mdetail (trim(customerintno) COLLATE NOCASE);
CREATE INDEX IF NOT EXISTS ix_in_mbackdetail_partner ON in_mbackdetail (trim(customerintno) COLLATE NOCASE);
CREATE INDEX IF NOT EXISTS ix_dh_mdetail_intno ON dh_mdetail (intno);
CREATE INDEX IF NOT EXISTS ix_dh_mdetail_mainintno ON dh_mdetail (mainintno);
CREATE INDEX IF NOT EXISTS ix_dh_mdetail_spintno ON dh_mdetail (spintno);
CREATE INDEX IF NOT EXISTS ix_dh_mdetail_billdate ON dh_mdetail (billdate);
CREATE INDEX IF NOT EXISTS ix_dh_mdetail_customerintno ON dh_mdetail (customerintno);
CREATE INDEX IF NOT EXISTS ix_out_mdetail_intno ON out_mdetail (intno);
CREATE INDEX IF NOT EXISTS ix_out_mdetail_mainintno ON out_mdetail (mainintno);
CREATE INDEX IF NOT EXISTS ix_out_mdetail_spintno ON out_mdetail (spintno);
CREATE INDEX IF NOT EXISTS ix_out_mdetail_billdate ON out_mdetail (billdate);
CREATE INDEX IF NOT EXISTS ix_out_mdetail_customerintno ON out_mdetail (customerintno);
CREATE INDEX IF NOT EXISTS ix_out_mbackdetail_intno ON out_mbackdetail (intno);
CREATE INDEX IF NOT EXISTS ix_out_mbackdetail_mainintno ON out_mbackdetail (mainintno);
CREATE INDEX IF NOT EXISTS ix_out_mbackdetail_spintno ON out_mbackdetail (spintno);
CREATE INDEX IF NOT EXISTS ix_out_mbackdetail_billdate ON out_mbackdetail (billdate);
CREATE INDEX IF NOT EXISTS ix_out_mbackdetail_customerintno ON out_mbackdetail (customerintno);
CREATE INDEX IF NOT EXISTS ix_in_bdetail_intno ON in_bdetail (intno);
CREATE INDEX IF NOT EXISTS ix_in_bdetail_mainintno ON in_bdetail (mainintno);
CREATE INDEX IF NOT EXISTS ix_in_bdetail_spintno ON in_bdetail (spintno);
CREATE INDEX IF NOT EXISTS ix_in_bdetail_billdate ON in_bdetail (billdate);
CREATE INDEX IF NOT EXISTS ix_in_bdetail_customerintno ON in_bdetail (customerintno);
CREATE INDEX IF NOT EXISTS ix_bh_bdetail_intno ON bh_bdetail (intno);
CREATE INDEX IF NOT EXISTS ix_bh_bdetail_mainintno ON bh_bdetail (mainintno);
CREATE INDEX IF NOT EXISTS ix_bh_bdetail_spintno ON bh_bdetail (spintno);
CREATE INDEX IF NOT EXISTS ix_bh_bdetail_billdate ON bh_bdetail (billdate);
CREATE INDEX IF NOT EXISTS ix_bh_bdetail_customerintno ON bh_bdetail (customerintno);
-- The production-floor summaries narrowed to one workshop read its lines of the period.
CREATE INDEX IF NOT EXISTS ix_out_mdetail_partner_date ON out_mdetail (customerintno, billdate);
CREATE INDEX IF NOT EXISTS ix_out_mbackdetail_partner_date ON out_mbackdetail (customerintno, billdate);
CREATE INDEX IF NOT EXISTS ix_in_bdetail_partner_date ON in_bdetail (customerintno, billdate);
CREATE INDEX IF NOT EXISTS ix_bh_bdetail_partner_date ON bh_bdetail (customerintno, billdate);
CREATE INDEX IF NOT EXISTS ix_indetail_intno ON indetail (intno);
CREATE INDEX IF NOT EXISTS ix_indetail_mainintno ON indetail (mainintno);
CREATE INDEX IF NOT EXISTS ix_indetail_spintno ON indetail (spintno);
CREATE INDEX IF NOT EXISTS ix_indetail_billdate ON indetail (billdate);
CREATE INDEX IF NOT EXISTS ix_indetail_customerintno ON indetail (customerintno);
CREATE INDEX IF NOT EXISTS ix_inbackdetail_intno ON inbackdetail (intno);
CREATE INDEX IF NOT EXISTS ix_inbackdetail_mainintno ON inbackdetail (mainintno);
CREATE INDEX IF NOT EXISTS ix_inbackdetail_spintno ON inbackdetail (spintno);
CREATE INDEX IF NOT EXISTS ix_inbackdetail_billdate ON inbackdetail (billdate);
CREATE INDEX IF NOT EXISTS ix_inbackdetail_customerintno ON inbackdetail (customerintno);
CREATE INDEX IF NOT EXISTS ix_bhdetail_intno ON bhdetail (intno);
CREATE INDEX IF NOT EXISTS ix_bhdetail_mainintno ON bhdetail (mainintno);
CREATE INDEX IF NOT EXISTS ix_bhdetail_spintno ON bhdetail (spintno);
CREATE INDEX IF NOT EXISTS ix_bhdetail_billdate ON bhdetail (billdate);
CREATE INDEX IF NOT EXISTS ix_bhdetail_customerintno ON bhdetail (customerintno);
-- The finished-goods summaries narrowed to one workshop read its lines of the period; the
-- department ledger reads every line of one department from the seven production-floor and
-- finished-goods line tables, its code compared trimmed and without regard to letter case.
CREATE INDEX IF NOT EXISTS ix_indetail_partner_date ON indetail (customerintno, billdate);
CREATE INDEX IF NOT EXISTS ix_inbackdetail_partner_date ON inbackdetail (customerintno, billdate);
CREATE INDEX IF NOT EXISTS ix_bhdetail_partner_date ON bhdetail (customerintno, billdate);
CREATE INDEX IF NOT EXISTS ix_indetail_partner ON indetail (trim(customerintno) COLLATE NOCASE);
CREATE INDEX IF NOT EXISTS ix_inbackdetail_partner ON inbackdetail (trim(customerintno) COLLATE NOCASE);
CREATE INDEX IF NOT EXISTS ix_bhdetail_partner ON bhdetail (trim(customerintno) COLLATE NOCASE);
CREATE INDEX IF NOT EXISTS ix_out_mdetail_partner ON out_mdetail (trim(customerintno) COLLATE NOCASE);
CREATE INDEX IF NOT EXISTS ix_out_mbackdetail_partner ON out_mbackdetail (trim(customerintno) COLLATE NOCASE);
CREATE INDEX IF NOT EXISTS ix_in_bdetail_partner ON in_bdetail (trim(customerintno) COLLATE NOCASE);
CREATE INDEX IF NOT EXISTS ix_bh_bdetail_partner ON bh_bdetail (trim(customerintno) COLLATE NOCASE);
CREATE INDEX IF NOT EXISTS ix_out_wdetail_intno ON out_wdetail (intno);
CREATE INDEX IF NOT EXISTS ix_out_wdetail_mainintno ON out_wdetail (mainintno);
CREATE INDEX IF NOT EXISTS ix_out_wdetail_spintno ON out_wdetail (spintno);
CREATE INDEX IF NOT EXISTS ix_out_wdetail_billdate ON out_wdetail (billdate);
CREATE INDEX IF NOT EXISTS ix_out_wdetail_customerintno ON out_wdetail (customerintno);
CREATE INDEX IF NOT EXISTS ix_in_wdetail_intno ON in_wdetail (intno);
CREATE INDEX IF NOT EXISTS ix_in_wdetail_mainintno ON in_wdetail (mainintno);
CREATE INDEX IF NOT EXISTS ix_in_wdetail_spintno ON in_wdetail (spintno);
CREATE INDEX IF NOT EXISTS ix_in_wdetail_billdate ON in_wdetail (billdate);
CREATE INDEX IF NOT EXISTS ix_in_wdetail_customerintno ON in_wdetail (customerintno);
CREATE INDEX IF NOT EXISTS ix_bh_wdetail_intno ON bh_wdetail (intno);
CREATE INDEX IF NOT EXISTS ix_bh_wdetail_mainintno ON bh_wdetail (mainintno);
CREATE INDEX IF NOT EXISTS ix_bh_wdetail_spintno ON bh_wdetail (spintno);
CREATE INDEX IF NOT EXISTS ix_bh_wdetail_billdate ON bh_wdetail (billdate);
CREATE INDEX IF NOT EXISTS ix_bh_wdetail_customerintno ON bh_wdetail (customerintno);
CREATE INDEX IF NOT EXISTS ix_getdetail_intno ON getdetail (intno);
CREATE INDEX IF NOT EXISTS ix_getdetail_mainintno ON getdetail (mainintno);
CREATE INDEX IF NOT EXISTS ix_getdetail_spintno ON getdetail (spintno);
CREATE INDEX IF NOT EXISTS ix_getdetail_billdate ON getdetail (billdate);
CREATE INDEX IF NOT EXISTS ix_getdetail_customerintno ON getdetail (customerintno);
-- The sales summaries narrowed to one customer read its lines of the period; the customer
-- statement reads every line of one customer from the four sales line tables and the receipt
-- lines, its code compared trimmed and without regard to letter case.
CREATE INDEX IF NOT EXISTS ix_outdetail_partner_date ON outdetail (customerintno, billdate);
CREATE INDEX IF NOT EXISTS ix_outbackdetail_partner_date ON outbackdetail (customerintno, billdate);
CREATE INDEX IF NOT EXISTS ix_out_sdetail_partner_date ON out_sdetail (customerintno, billdate);
CREATE INDEX IF NOT EXISTS ix_out_bdetail_partner_date ON out_bdetail (customerintno, billdate);
CREATE INDEX IF NOT EXISTS ix_outdetail_partner ON outdetail (trim(customerintno) COLLATE NOCASE);
CREATE INDEX IF NOT EXISTS ix_outbackdetail_partner ON outbackdetail (trim(customerintno) COLLATE NOCASE);
CREATE INDEX IF NOT EXISTS ix_out_sdetail_partner ON out_sdetail (trim(customerintno) COLLATE NOCASE);
CREATE INDEX IF NOT EXISTS ix_out_bdetail_partner ON out_bdetail (trim(customerintno) COLLATE NOCASE);
CREATE INDEX IF NOT EXISTS ix_getdetail_partner ON getdetail (trim(customerintno) COLLATE NOCASE);
CREATE INDEX IF NOT EXISTS ix_putdetail_intno ON putdetail (intno);
CREATE INDEX IF NOT EXISTS ix_putdetail_mainintno ON putdetail (mainintno);
CREATE INDEX IF NOT EXISTS ix_putdetail_spintno ON putdetail (spintno);
CREATE INDEX IF NOT EXISTS ix_putdetail_billdate ON putdetail (billdate);
CREATE INDEX IF NOT EXISTS ix_putdetail_customerintno ON putdetail (customerintno);
CREATE INDEX IF NOT EXISTS ix_putdetail_partner ON putdetail (trim(customerintno) COLLATE NOCASE);
CREATE INDEX IF NOT EXISTS ix_trandetail_intno ON trandetail (intno);
CREATE INDEX IF NOT EXISTS ix_trandetail_mainintno ON trandetail (mainintno);
CREATE INDEX IF NOT EXISTS ix_trandetail_spintno ON trandetail (spintno);
CREATE INDEX IF NOT EXISTS ix_trandetail_billdate ON trandetail (billdate);
CREATE INDEX IF NOT EXISTS ix_trandetail_customerintno ON trandetail (customerintno);

-- Customer orders, calculation sheets, carton orders and carton receipts (order header / order line records).
CREATE TABLE planlist (
    intno         VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    billdate      DATE,
    outdate       DATE,
    mark          VARCHAR(16) NOT NULL DEFAULT '' COLLATE NOCASE,
    customerid    VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    customerintno VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    customername  VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    persondeal    VARCHAR(8) NOT NULL DEFAULT '' COLLATE NOCASE,
    tel           VARCHAR(30) NOT NULL DEFAULT '' COLLATE NOCASE,
    hjjs          DOUBLE NOT NULL DEFAULT 0,
    hjsl          DOUBLE NOT NULL DEFAULT 0,
    pass          BOOLEAN NOT NULL DEFAULT 0,
    cancel        BOOLEAN NOT NULL DEFAULT 0,
    djh           VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    employeename  VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    ullage        DOUBLE NOT NULL DEFAULT 0,
    remark        VARCHAR(50) NOT NULL DEFAULT '' COLLATE NOCASE,
    remark1       TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    Lmark         TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    rmark5        TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    rmark         TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    nmark         TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    rpicpath      VARCHAR(80) NOT NULL DEFAULT '' COLLATE NOCASE,
    npicpath      VARCHAR(80) NOT NULL DEFAULT '' COLLATE NOCASE
);

CREATE TABLE plandetail (
    intno     VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    mainintno VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    spintno   VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    sphh      VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    spmc      VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    js        DOUBLE NOT NULL DEFAULT 0,
    sl_j      DOUBLE NOT NULL DEFAULT 0,
    sl        DOUBLE NOT NULL DEFAULT 0,
    sl_in     DOUBLE NOT NULL DEFAULT 0,
    sl_out    DOUBLE NOT NULL DEFAULT 0,
    djh       VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    pass      BOOLEAN NOT NULL DEFAULT 0,
    cancel    BOOLEAN NOT NULL DEFAULT 0,
    remark    TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    Lmark     TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    rmark5    TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    rmark     TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    nmark     TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    mark      VARCHAR(16) NOT NULL DEFAULT '' COLLATE NOCASE,
    billdate  DATE,
    customer  VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    rpic      BLOB,
    npic      BLOB,
    dj_w      DOUBLE NOT NULL DEFAULT 0,
    dj_n      DOUBLE NOT NULL DEFAULT 0,
    spnh      DOUBLE NOT NULL DEFAULT 0,
    l         DOUBLE NOT NULL DEFAULT 0,
    w         DOUBLE NOT NULL DEFAULT 0,
    h         DOUBLE NOT NULL DEFAULT 0,
    spgg      VARCHAR(15) NOT NULL DEFAULT '' COLLATE NOCASE,
    amount    DOUBLE NOT NULL DEFAULT 0,
    boxmt_n   VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    boxmt_w   VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    rpicpath  VARCHAR(80) NOT NULL DEFAULT '' COLLATE NOCASE,
    npicpath  VARCHAR(80) NOT NULL DEFAULT '' COLLATE NOCASE,
    remark1   VARCHAR(30) NOT NULL DEFAULT '' COLLATE NOCASE
);

CREATE TABLE plancompute (
    intno     VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    mainintno VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    spintno   VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    sphh      VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    spmc      VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    js        DOUBLE NOT NULL DEFAULT 0,
    sl_j      DOUBLE NOT NULL DEFAULT 0,
    sl        DOUBLE NOT NULL DEFAULT 0,
    sl_in     DOUBLE NOT NULL DEFAULT 0,
    sl_out    DOUBLE NOT NULL DEFAULT 0,
    djh       VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    pass      BOOLEAN NOT NULL DEFAULT 0,
    cancel    BOOLEAN NOT NULL DEFAULT 0,
    remark    TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    Lmark     TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    rmark5    TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    rmark     TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    nmark     TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    mark      VARCHAR(16) NOT NULL DEFAULT '' COLLATE NOCASE,
    billdate  DATE,
    customer  VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    rpic      BLOB,
    npic      BLOB,
    dj_w      DOUBLE NOT NULL DEFAULT 0,
    dj_n      DOUBLE NOT NULL DEFAULT 0,
    spnh      DOUBLE NOT NULL DEFAULT 0,
    l         DOUBLE NOT NULL DEFAULT 0,
    w         DOUBLE NOT NULL DEFAULT 0,
    h         DOUBLE NOT NULL DEFAULT 0,
    spgg      VARCHAR(15) NOT NULL DEFAULT '' COLLATE NOCASE,
    amount    DOUBLE NOT NULL DEFAULT 0,
    boxmt_n   VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    boxmt_w   VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    rpicpath  VARCHAR(80) NOT NULL DEFAULT '' COLLATE NOCASE,
    npicpath  VARCHAR(80) NOT NULL DEFAULT '' COLLATE NOCASE,
    remark1   VARCHAR(30) NOT NULL DEFAULT '' COLLATE NOCASE
);

CREATE TABLE boxlist (
    intno         VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    billdate      DATE,
    outdate       DATE,
    mark          VARCHAR(16) NOT NULL DEFAULT '' COLLATE NOCASE,
    customerid    VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    customerintno VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    customername  VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    persondeal    VARCHAR(8) NOT NULL DEFAULT '' COLLATE NOCASE,
    tel           VARCHAR(30) NOT NULL DEFAULT '' COLLATE NOCASE,
    hjjs          DOUBLE NOT NULL DEFAULT 0,
    hjsl          DOUBLE NOT NULL DEFAULT 0,
    pass          BOOLEAN NOT NULL DEFAULT 0,
    cancel        BOOLEAN NOT NULL DEFAULT 0,
    djh           VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    employeename  VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    ullage        DOUBLE NOT NULL DEFAULT 0,
    remark        VARCHAR(50) NOT NULL DEFAULT '' COLLATE NOCASE,
    remark1       TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    Lmark         TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    rmark5        TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    rmark         TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    nmark         TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    rpicpath      VARCHAR(80) NOT NULL DEFAULT '' COLLATE NOCASE,
    npicpath      VARCHAR(80) NOT NULL DEFAULT '' COLLATE NOCASE
);

CREATE TABLE boxdetail (
    intno     VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    mainintno VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    spintno   VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    sphh      VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    spmc      VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    js        DOUBLE NOT NULL DEFAULT 0,
    sl_j      DOUBLE NOT NULL DEFAULT 0,
    sl        DOUBLE NOT NULL DEFAULT 0,
    sl_in     DOUBLE NOT NULL DEFAULT 0,
    sl_out    DOUBLE NOT NULL DEFAULT 0,
    djh       VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    pass      BOOLEAN NOT NULL DEFAULT 0,
    cancel    BOOLEAN NOT NULL DEFAULT 0,
    remark    TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    Lmark     TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    rmark5    TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    rmark     TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    nmark     TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    mark      VARCHAR(16) NOT NULL DEFAULT '' COLLATE NOCASE,
    billdate  DATE,
    customer  VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    rpic      BLOB,
    npic      BLOB,
    dj_w      DOUBLE NOT NULL DEFAULT 0,
    dj_n      DOUBLE NOT NULL DEFAULT 0,
    spnh      DOUBLE NOT NULL DEFAULT 0,
    l         DOUBLE NOT NULL DEFAULT 0,
    w         DOUBLE NOT NULL DEFAULT 0,
    h         DOUBLE NOT NULL DEFAULT 0,
    spgg      VARCHAR(15) NOT NULL DEFAULT '' COLLATE NOCASE,
    amount    DOUBLE NOT NULL DEFAULT 0,
    boxmt_n   VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    boxmt_w   VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    rpicpath  VARCHAR(80) NOT NULL DEFAULT '' COLLATE NOCASE,
    npicpath  VARCHAR(80) NOT NULL DEFAULT '' COLLATE NOCASE,
    remark1   VARCHAR(30) NOT NULL DEFAULT '' COLLATE NOCASE
);

CREATE TABLE boxinlist (
    intno         VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    billdate      DATE,
    outdate       DATE,
    mark          VARCHAR(16) NOT NULL DEFAULT '' COLLATE NOCASE,
    customerid    VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    customerintno VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    customername  VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    persondeal    VARCHAR(8) NOT NULL DEFAULT '' COLLATE NOCASE,
    tel           VARCHAR(30) NOT NULL DEFAULT '' COLLATE NOCASE,
    hjjs          DOUBLE NOT NULL DEFAULT 0,
    hjsl          DOUBLE NOT NULL DEFAULT 0,
    pass          BOOLEAN NOT NULL DEFAULT 0,
    cancel        BOOLEAN NOT NULL DEFAULT 0,
    djh           VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    employeename  VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    ullage        DOUBLE NOT NULL DEFAULT 0,
    remark        VARCHAR(50) NOT NULL DEFAULT '' COLLATE NOCASE,
    remark1       TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    Lmark         TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    rmark5        TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    rmark         TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    nmark         TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    rpicpath      VARCHAR(80) NOT NULL DEFAULT '' COLLATE NOCASE,
    npicpath      VARCHAR(80) NOT NULL DEFAULT '' COLLATE NOCASE
);

CREATE TABLE boxindetail (
    intno     VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    mainintno VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    spintno   VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    sphh      VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    spmc      VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    js        DOUBLE NOT NULL DEFAULT 0,
    sl_j      DOUBLE NOT NULL DEFAULT 0,
    sl        DOUBLE NOT NULL DEFAULT 0,
    sl_in     DOUBLE NOT NULL DEFAULT 0,
    sl_out    DOUBLE NOT NULL DEFAULT 0,
    djh       VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    pass      BOOLEAN NOT NULL DEFAULT 0,
    cancel    BOOLEAN NOT NULL DEFAULT 0,
    remark    TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    Lmark     TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    rmark5    TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    rmark     TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    nmark     TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    mark      VARCHAR(16) NOT NULL DEFAULT '' COLLATE NOCASE,
    billdate  DATE,
    customer  VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    rpic      BLOB,
    npic      BLOB,
    dj_w      DOUBLE NOT NULL DEFAULT 0,
    dj_n      DOUBLE NOT NULL DEFAULT 0,
    spnh      DOUBLE NOT NULL DEFAULT 0,
    l         DOUBLE NOT NULL DEFAULT 0,
    w         DOUBLE NOT NULL DEFAULT 0,
    h         DOUBLE NOT NULL DEFAULT 0,
    spgg      VARCHAR(15) NOT NULL DEFAULT '' COLLATE NOCASE,
    amount    DOUBLE NOT NULL DEFAULT 0,
    boxmt_n   VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    boxmt_w   VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    rpicpath  VARCHAR(80) NOT NULL DEFAULT '' COLLATE NOCASE,
    npicpath  VARCHAR(80) NOT NULL DEFAULT '' COLLATE NOCASE,
    remark1   VARCHAR(30) NOT NULL DEFAULT '' COLLATE NOCASE
);

CREATE INDEX IF NOT EXISTS ix_planlist_intno ON planlist (intno);
CREATE INDEX IF NOT EXISTS ix_planlist_billdate ON planlist (billdate);
CREATE INDEX IF NOT EXISTS ix_planlist_customerintno ON planlist (customerintno);
CREATE INDEX IF NOT EXISTS ix_plandetail_intno ON plandetail (intno);
CREATE INDEX IF NOT EXISTS ix_plandetail_mainintno ON plandetail (mainintno);
CREATE INDEX IF NOT EXISTS ix_plandetail_spintno ON plandetail (spintno);
CREATE INDEX IF NOT EXISTS ix_plancompute_intno ON plancompute (intno);
CREATE INDEX IF NOT EXISTS ix_plancompute_mainintno ON plancompute (mainintno);
CREATE INDEX IF NOT EXISTS ix_plancompute_spintno ON plancompute (spintno);
CREATE INDEX IF NOT EXISTS ix_boxlist_intno ON boxlist (intno);
CREATE INDEX IF NOT EXISTS ix_boxlist_billdate ON boxlist (billdate);
CREATE INDEX IF NOT EXISTS ix_boxlist_customerintno ON boxlist (customerintno);
CREATE INDEX IF NOT EXISTS ix_boxdetail_intno ON boxdetail (intno);
CREATE INDEX IF NOT EXISTS ix_boxdetail_mainintno ON boxdetail (mainintno);
CREATE INDEX IF NOT EXISTS ix_boxdetail_spintno ON boxdetail (spintno);
CREATE INDEX IF NOT EXISTS ix_boxinlist_intno ON boxinlist (intno);
CREATE INDEX IF NOT EXISTS ix_boxinlist_billdate ON boxinlist (billdate);
CREATE INDEX IF NOT EXISTS ix_boxinlist_customerintno ON boxinlist (customerintno);
CREATE INDEX IF NOT EXISTS ix_boxindetail_intno ON boxindetail (intno);
CREATE INDEX IF NOT EXISTS ix_boxindetail_mainintno ON boxindetail (mainintno);
CREATE INDEX IF NOT EXISTS ix_boxindetail_spintno ON boxindetail (spintno);
-- The carton ledger reads one supplier's receipt and payment lines by the supplier's name.
CREATE INDEX IF NOT EXISTS ix_boxindetail_partner ON boxindetail (trim(customer) COLLATE NOCASE);
CREATE INDEX IF NOT EXISTS ix_putdetail_partnername ON putdetail (trim(customername) COLLATE NOCASE);
-- The cash/bank journal reads every line that moved one account's money: goods lines by their
-- account (bankid), money lines by the account of the line (sphh), the money a transfer brings
-- in by its receiving account; the processor ledger every outsourcing line of one processor.
-- Codes compared trimmed and without regard to letter case.
CREATE INDEX IF NOT EXISTS ix_outdetail_account ON outdetail (trim(bankid) COLLATE NOCASE);
CREATE INDEX IF NOT EXISTS ix_out_bdetail_account ON out_bdetail (trim(bankid) COLLATE NOCASE);
CREATE INDEX IF NOT EXISTS ix_out_sdetail_account ON out_sdetail (trim(bankid) COLLATE NOCASE);
CREATE INDEX IF NOT EXISTS ix_outbackdetail_account ON outbackdetail (trim(bankid) COLLATE NOCASE);
CREATE INDEX IF NOT EXISTS ix_in_mdetail_account ON in_mdetail (trim(bankid) COLLATE NOCASE);
CREATE INDEX IF NOT EXISTS ix_in_mbackdetail_account ON in_mbackdetail (trim(bankid) COLLATE NOCASE);
CREATE INDEX IF NOT EXISTS ix_in_wdetail_account ON in_wdetail (trim(bankid) COLLATE NOCASE);
CREATE INDEX IF NOT EXISTS ix_getdetail_account ON getdetail (trim(sphh) COLLATE NOCASE);
CREATE INDEX IF NOT EXISTS ix_putdetail_account ON putdetail (trim(sphh) COLLATE NOCASE);
CREATE INDEX IF NOT EXISTS ix_trandetail_account ON trandetail (trim(sphh) COLLATE NOCASE);
CREATE INDEX IF NOT EXISTS ix_trandetail_partner ON trandetail (trim(customerintno) COLLATE NOCASE);
CREATE INDEX IF NOT EXISTS ix_out_wdetail_partner ON out_wdetail (trim(customerintno) COLLATE NOCASE);
CREATE INDEX IF NOT EXISTS ix_in_wdetail_partner ON in_wdetail (trim(customerintno) COLLATE NOCASE);
CREATE INDEX IF NOT EXISTS ix_bh_wdetail_partner ON bh_wdetail (trim(customerintno) COLLATE NOCASE);

-- Customer orders found by their own number and customer name; production orders picked by
-- order date and customer, and found by the documents that quote them in their lines (djh).
CREATE INDEX IF NOT EXISTS ix_planlist_djh ON planlist (djh);
CREATE INDEX IF NOT EXISTS ix_planlist_customername ON planlist (customername);
CREATE INDEX IF NOT EXISTS ix_plandetail_billdate ON plandetail (billdate);
CREATE INDEX IF NOT EXISTS ix_plandetail_customer ON plandetail (customer);
CREATE INDEX IF NOT EXISTS ix_indetail_djh ON indetail (djh);
CREATE INDEX IF NOT EXISTS ix_inbackdetail_djh ON inbackdetail (djh);
CREATE INDEX IF NOT EXISTS ix_bhdetail_djh ON bhdetail (djh);
CREATE INDEX IF NOT EXISTS ix_outdetail_djh ON outdetail (djh);
CREATE INDEX IF NOT EXISTS ix_outbackdetail_djh ON outbackdetail (djh);

-- Material requirement rows: calculation sheets, customer orders, component breakdown of one document.
CREATE TABLE plandetail2 (
    id           VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    mainid       VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    mainid1      VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    materialid   VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    materialid1  VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    materialname VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    materialspec VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    unit         VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    storename    VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    quantityd    DOUBLE NOT NULL DEFAULT 0,
    quantity0    DOUBLE NOT NULL DEFAULT 0,
    quantity     DOUBLE NOT NULL DEFAULT 0,
    quantitys    DOUBLE NOT NULL DEFAULT 0,
    quantity_s   DOUBLE NOT NULL DEFAULT 0,
    quantityp    DOUBLE NOT NULL DEFAULT 0,
    weight       DOUBLE NOT NULL DEFAULT 0,
    weights      DOUBLE NOT NULL DEFAULT 0,
    weight_s     DOUBLE NOT NULL DEFAULT 0,
    price        DOUBLE NOT NULL DEFAULT 0
);

CREATE TABLE plandetail3 (
    id           VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    mainid       VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    mainid1      VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    materialid   VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    materialid1  VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    materialname VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    materialspec VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    unit         VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    storename    VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    quantityd    DOUBLE NOT NULL DEFAULT 0,
    quantity0    DOUBLE NOT NULL DEFAULT 0,
    quantity     DOUBLE NOT NULL DEFAULT 0,
    quantitys    DOUBLE NOT NULL DEFAULT 0,
    quantity_s   DOUBLE NOT NULL DEFAULT 0,
    quantityp    DOUBLE NOT NULL DEFAULT 0,
    weight       DOUBLE NOT NULL DEFAULT 0,
    weights      DOUBLE NOT NULL DEFAULT 0,
    weight_s     DOUBLE NOT NULL DEFAULT 0,
    price        DOUBLE NOT NULL DEFAULT 0
);

CREATE TABLE mddetail (
    id           VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    mainid       VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    mainid1      VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    materialid   VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    materialid1  VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    materialname VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    materialspec VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    unit         VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    storename    VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    quantityd    DOUBLE NOT NULL DEFAULT 0,
    quantity0    DOUBLE NOT NULL DEFAULT 0,
    quantity     DOUBLE NOT NULL DEFAULT 0,
    quantitys    DOUBLE NOT NULL DEFAULT 0,
    quantity_s   DOUBLE NOT NULL DEFAULT 0,
    quantityp    DOUBLE NOT NULL DEFAULT 0,
    weight       DOUBLE NOT NULL DEFAULT 0,
    weights      DOUBLE NOT NULL DEFAULT 0,
    weight_s     DOUBLE NOT NULL DEFAULT 0,
    price        DOUBLE NOT NULL DEFAULT 0
);

CREATE INDEX IF NOT EXISTS ix_plandetail2_mainid1 ON plandetail2 (mainid1);
CREATE INDEX IF NOT EXISTS ix_plandetail2_materialid ON plandetail2 (materialid);
CREATE INDEX IF NOT EXISTS ix_plandetail3_mainid1 ON plandetail3 (mainid1);
CREATE INDEX IF NOT EXISTS ix_plandetail3_materialid ON plandetail3 (materialid);

-- Workshop work in progress and processor stock (line record, keyed by partner code and material).
CREATE TABLE custtotalb (
    intno         VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    mainintno     VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    spintno       VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    sphh          VARCHAR(15) NOT NULL DEFAULT '' COLLATE NOCASE,
    spmc          VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    spec          VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    unit          VARCHAR(6) NOT NULL DEFAULT '' COLLATE NOCASE,
    ss            DOUBLE NOT NULL DEFAULT 0,
    sl_s          DOUBLE NOT NULL DEFAULT 0,
    js            DOUBLE NOT NULL DEFAULT 0,
    sl_j          DOUBLE NOT NULL DEFAULT 0,
    sl            DOUBLE NOT NULL DEFAULT 0,
    dj_w          DOUBLE NOT NULL DEFAULT 0,
    rebate        DOUBLE NOT NULL DEFAULT 0,
    dj_n          DOUBLE NOT NULL DEFAULT 0,
    amount        DOUBLE NOT NULL DEFAULT 0,
    deduck        DOUBLE NOT NULL DEFAULT 0,
    pay           DOUBLE NOT NULL DEFAULT 0,
    rest          DOUBLE NOT NULL DEFAULT 0,
    remark        VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    billtype      VARCHAR(2) NOT NULL DEFAULT '' COLLATE NOCASE,
    billname      VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    billdate      DATE,
    customerintno VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    customername  VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    djh           VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    pass          BOOLEAN NOT NULL DEFAULT 0,
    cancel        BOOLEAN NOT NULL DEFAULT 0,
    bankid        VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    tvunion       VARCHAR(1) NOT NULL DEFAULT '' COLLATE NOCASE,
    hbzl          VARCHAR(12) NOT NULL DEFAULT '' COLLATE NOCASE
);

CREATE TABLE custtotalw (
    intno         VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    mainintno     VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    spintno       VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    sphh          VARCHAR(15) NOT NULL DEFAULT '' COLLATE NOCASE,
    spmc          VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    spec          VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    unit          VARCHAR(6) NOT NULL DEFAULT '' COLLATE NOCASE,
    ss            DOUBLE NOT NULL DEFAULT 0,
    sl_s          DOUBLE NOT NULL DEFAULT 0,
    js            DOUBLE NOT NULL DEFAULT 0,
    sl_j          DOUBLE NOT NULL DEFAULT 0,
    sl            DOUBLE NOT NULL DEFAULT 0,
    dj_w          DOUBLE NOT NULL DEFAULT 0,
    rebate        DOUBLE NOT NULL DEFAULT 0,
    dj_n          DOUBLE NOT NULL DEFAULT 0,
    amount        DOUBLE NOT NULL DEFAULT 0,
    deduck        DOUBLE NOT NULL DEFAULT 0,
    pay           DOUBLE NOT NULL DEFAULT 0,
    rest          DOUBLE NOT NULL DEFAULT 0,
    remark        VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    billtype      VARCHAR(2) NOT NULL DEFAULT '' COLLATE NOCASE,
    billname      VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    billdate      DATE,
    customerintno VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    customername  VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    djh           VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    pass          BOOLEAN NOT NULL DEFAULT 0,
    cancel        BOOLEAN NOT NULL DEFAULT 0,
    bankid        VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    tvunion       VARCHAR(1) NOT NULL DEFAULT '' COLLATE NOCASE,
    hbzl          VARCHAR(12) NOT NULL DEFAULT '' COLLATE NOCASE
);

CREATE INDEX IF NOT EXISTS ix_custtotalb_customerintno ON custtotalb (customerintno);
CREATE INDEX IF NOT EXISTS ix_custtotalb_spintno ON custtotalb (spintno);
-- A work-in-progress row has a key of its own (intno, given when a post appends it); posts
-- find a department's row of a material, the list shows a department's rows (its code
-- compared trimmed and without regard to letter case).
CREATE INDEX IF NOT EXISTS ix_custtotalb_intno ON custtotalb (intno);
CREATE INDEX IF NOT EXISTS ix_custtotalb_partner_item ON custtotalb (customerintno, spintno);
CREATE INDEX IF NOT EXISTS ix_custtotalb_partner ON custtotalb (trim(customerintno) COLLATE NOCASE);
CREATE INDEX IF NOT EXISTS ix_custtotalw_customerintno ON custtotalw (customerintno);
CREATE INDEX IF NOT EXISTS ix_custtotalw_spintno ON custtotalw (spintno);
-- The stock at a processor has the work in progress's rows and look-ups: a row by its key, a
-- processor's row of a material, a processor's rows by its trimmed code.
CREATE INDEX IF NOT EXISTS ix_custtotalw_intno ON custtotalw (intno);
CREATE INDEX IF NOT EXISTS ix_custtotalw_partner_item ON custtotalw (customerintno, spintno);
CREATE INDEX IF NOT EXISTS ix_custtotalw_partner ON custtotalw (trim(customerintno) COLLATE NOCASE);

-- Scratch tables of summaries and ledgers, and the period last used.
CREATE TABLE totallist (
    intno         VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    billdate      DATE,
    customerintno VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    customerid    VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    customername  VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    tel           VARCHAR(30) NOT NULL DEFAULT '' COLLATE NOCASE,
    persondeal    VARCHAR(8) NOT NULL DEFAULT '' COLLATE NOCASE,
    balance       DOUBLE NOT NULL DEFAULT 0,
    amount        DOUBLE NOT NULL DEFAULT 0,
    pay           DOUBLE NOT NULL DEFAULT 0,
    deduck        DOUBLE NOT NULL DEFAULT 0,
    rest          DOUBLE NOT NULL DEFAULT 0,
    pass          BOOLEAN NOT NULL DEFAULT 0,
    cancel        BOOLEAN NOT NULL DEFAULT 0,
    djh           VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    employeename  VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    remark        VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    outdate       DATE,
    storename     VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    hjss          DOUBLE NOT NULL DEFAULT 0,
    hjjs          DOUBLE NOT NULL DEFAULT 0,
    hjsl          DOUBLE NOT NULL DEFAULT 0,
    bankid        VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    sprate        DOUBLE NOT NULL DEFAULT 0,
    hbzl          VARCHAR(12) NOT NULL DEFAULT '' COLLATE NOCASE,
    opno1         VARCHAR(3) NOT NULL DEFAULT '' COLLATE NOCASE,
    opno2         VARCHAR(3) NOT NULL DEFAULT '' COLLATE NOCASE,
    opno3         VARCHAR(3) NOT NULL DEFAULT '' COLLATE NOCASE
);

CREATE TABLE custtotal (
    intno         VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    mainintno     VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    spintno       VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    sphh          VARCHAR(15) NOT NULL DEFAULT '' COLLATE NOCASE,
    spmc          VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    spec          VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    unit          VARCHAR(6) NOT NULL DEFAULT '' COLLATE NOCASE,
    ss            DOUBLE NOT NULL DEFAULT 0,
    sl_s          DOUBLE NOT NULL DEFAULT 0,
    js            DOUBLE NOT NULL DEFAULT 0,
    sl_j          DOUBLE NOT NULL DEFAULT 0,
    sl            DOUBLE NOT NULL DEFAULT 0,
    dj_w          DOUBLE NOT NULL DEFAULT 0,
    rebate        DOUBLE NOT NULL DEFAULT 0,
    dj_n          DOUBLE NOT NULL DEFAULT 0,
    amount        DOUBLE NOT NULL DEFAULT 0,
    deduck        DOUBLE NOT NULL DEFAULT 0,
    pay           DOUBLE NOT NULL DEFAULT 0,
    rest          DOUBLE NOT NULL DEFAULT 0,
    remark        VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    billtype      VARCHAR(2) NOT NULL DEFAULT '' COLLATE NOCASE,
    billname      VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    billdate      DATE,
    customerintno VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    customername  VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    djh           VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    pass          BOOLEAN NOT NULL DEFAULT 0,
    cancel        BOOLEAN NOT NULL DEFAULT 0,
    bankid        VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    tvunion       VARCHAR(1) NOT NULL DEFAULT '' COLLATE NOCASE,
    hbzl          VARCHAR(12) NOT NULL DEFAULT '' COLLATE NOCASE
);

CREATE TABLE custtotal1 (
    intno         VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    mainintno     VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    spintno       VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    sphh          VARCHAR(15) NOT NULL DEFAULT '' COLLATE NOCASE,
    spmc          VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    spec          VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    unit          VARCHAR(6) NOT NULL DEFAULT '' COLLATE NOCASE,
    ss            DOUBLE NOT NULL DEFAULT 0,
    sl_s          DOUBLE NOT NULL DEFAULT 0,
    js            DOUBLE NOT NULL DEFAULT 0,
    sl_j          DOUBLE NOT NULL DEFAULT 0,
    sl            DOUBLE NOT NULL DEFAULT 0,
    dj_w          DOUBLE NOT NULL DEFAULT 0,
    rebate        DOUBLE NOT NULL DEFAULT 0,
    dj_n          DOUBLE NOT NULL DEFAULT 0,
    amount        DOUBLE NOT NULL DEFAULT 0,
    deduck        DOUBLE NOT NULL DEFAULT 0,
    pay           DOUBLE NOT NULL DEFAULT 0,
    rest          DOUBLE NOT NULL DEFAULT 0,
    remark        VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    billtype      VARCHAR(2) NOT NULL DEFAULT '' COLLATE NOCASE,
    billname      VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    billdate      DATE,
    customerintno VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    customername  VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    djh           VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    pass          BOOLEAN NOT NULL DEFAULT 0,
    cancel        BOOLEAN NOT NULL DEFAULT 0,
    bankid        VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    tvunion       VARCHAR(1) NOT NULL DEFAULT '' COLLATE NOCASE,
    hbzl          VARCHAR(12) NOT NULL DEFAULT '' COLLATE NOCASE
);

CREATE TABLE dateconfig (
    ksdate DATE,
    jsdate DATE,
    bz     BOOLEAN NOT NULL DEFAULT 0
);

-- Master data: materials, products and their formulas.
CREATE TABLE material (
    intno         VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    id            VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    name          VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    type          VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    spec          VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    price         DOUBLE NOT NULL DEFAULT 0,
    unit          VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    weight        DOUBLE NOT NULL DEFAULT 0,
    quantityp     DOUBLE NOT NULL DEFAULT 0,
    Prequantity   DOUBLE NOT NULL DEFAULT 0,
    remark        VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    storename     VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    rest          DOUBLE NOT NULL DEFAULT 0,
    quantity_in   DOUBLE NOT NULL DEFAULT 0,
    quantity_out  DOUBLE NOT NULL DEFAULT 0,
    quantityn_in  DOUBLE NOT NULL DEFAULT 0,
    quantityn_out DOUBLE NOT NULL DEFAULT 0,
    quantity      DOUBLE NOT NULL DEFAULT 0,
    quantity_r    DOUBLE NOT NULL DEFAULT 0,
    deduck        DOUBLE NOT NULL DEFAULT 0,
    balance       DOUBLE NOT NULL DEFAULT 0,
    color         VARCHAR(12) NOT NULL DEFAULT '' COLLATE NOCASE,
    szbj          BOOLEAN NOT NULL DEFAULT 0,
    stime         DATETIME,
    fitsl         DOUBLE NOT NULL DEFAULT 0,
    phbj          BOOLEAN NOT NULL DEFAULT 0,
    sl_j          DOUBLE NOT NULL DEFAULT 0,
    sl_s          DOUBLE NOT NULL DEFAULT 0,
    quantity_b    DOUBLE NOT NULL DEFAULT 0,
    weight_b      DOUBLE NOT NULL DEFAULT 0,
    weight_r      DOUBLE NOT NULL DEFAULT 0,
    sl_out_r      DOUBLE NOT NULL DEFAULT 0,
    zl_out_r      DOUBLE NOT NULL DEFAULT 0,
    sl_in_r       DOUBLE NOT NULL DEFAULT 0,
    zl_in_r       DOUBLE NOT NULL DEFAULT 0,
    zl_out_y      DOUBLE NOT NULL DEFAULT 0,
    zl_in_y       DOUBLE NOT NULL DEFAULT 0,
    zl_out_n      DOUBLE NOT NULL DEFAULT 0,
    zl_in_n       DOUBLE NOT NULL DEFAULT 0,
    deduck_w      DOUBLE NOT NULL DEFAULT 0,
    amount_s      DOUBLE NOT NULL DEFAULT 0
);

CREATE TABLE product (
    intno     VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    szbj      BOOLEAN NOT NULL DEFAULT 0,
    sphh      VARCHAR(15) NOT NULL DEFAULT '' COLLATE NOCASE,
    spmc      VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    dj_w      DOUBLE NOT NULL DEFAULT 0,
    dj_n      DOUBLE NOT NULL DEFAULT 0,
    spds      DOUBLE NOT NULL DEFAULT 0,
    sl_s      DOUBLE NOT NULL DEFAULT 0,
    sl_sw     DOUBLE NOT NULL DEFAULT 0,
    spbzxh    VARCHAR(18) NOT NULL DEFAULT '' COLLATE NOCASE,
    spnh      DOUBLE NOT NULL DEFAULT 0,
    spgg      VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    spmz      DOUBLE NOT NULL DEFAULT 0,
    spzz      DOUBLE NOT NULL DEFAULT 0,
    sptj      DOUBLE NOT NULL DEFAULT 0,
    sl_j      DOUBLE NOT NULL DEFAULT 0,
    spccxh    VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    spbs      VARCHAR(8) NOT NULL DEFAULT '' COLLATE NOCASE,
    bz        VARCHAR(30) NOT NULL DEFAULT '' COLLATE NOCASE,
    phbj      BOOLEAN NOT NULL DEFAULT 0,
    name      VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    l         DOUBLE NOT NULL DEFAULT 0,
    w         DOUBLE NOT NULL DEFAULT 0,
    h         DOUBLE NOT NULL DEFAULT 0,
    rest      DOUBLE NOT NULL DEFAULT 0,
    sl        DOUBLE NOT NULL DEFAULT 0,
    y_out     DOUBLE NOT NULL DEFAULT 0,
    y_in      DOUBLE NOT NULL DEFAULT 0,
    n_out     DOUBLE NOT NULL DEFAULT 0,
    n_in      DOUBLE NOT NULL DEFAULT 0,
    sl_r      DOUBLE NOT NULL DEFAULT 0,
    storename VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    dj_j      DOUBLE NOT NULL DEFAULT 0,
    js        DOUBLE NOT NULL DEFAULT 0,
    js_f      DOUBLE NOT NULL DEFAULT 0,
    msl       DOUBLE NOT NULL DEFAULT 0,
    msl_f     DOUBLE NOT NULL DEFAULT 0,
    sl_f      DOUBLE NOT NULL DEFAULT 0,
    deduck    DOUBLE NOT NULL DEFAULT 0,
    amount_s  DOUBLE NOT NULL DEFAULT 0
);

CREATE TABLE directions (
    intno        VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    productid    VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    materialid   VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    id           VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    materialname VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    spec         VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    unit         VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    quantity     DOUBLE NOT NULL DEFAULT 0,
    price        DOUBLE NOT NULL DEFAULT 0,
    quantityp    DOUBLE NOT NULL DEFAULT 0,
    storename    VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE
);

CREATE TABLE mdirections (
    intno        VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    productid    VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    materialid   VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    id           VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    materialname VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    spec         VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    unit         VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    quantity     DOUBLE NOT NULL DEFAULT 0,
    price        DOUBLE NOT NULL DEFAULT 0,
    quantityp    DOUBLE NOT NULL DEFAULT 0,
    storename    VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE
);

CREATE INDEX IF NOT EXISTS ix_material_intno ON material (intno);
CREATE INDEX IF NOT EXISTS ix_material_id ON material (id);
CREATE INDEX IF NOT EXISTS ix_material_name ON material (name, id);
CREATE INDEX IF NOT EXISTS ix_product_intno ON product (intno);
CREATE INDEX IF NOT EXISTS ix_product_sphh ON product (sphh);
CREATE INDEX IF NOT EXISTS ix_directions_intno ON directions (intno);
CREATE INDEX IF NOT EXISTS ix_directions_productid ON directions (productid);
CREATE INDEX IF NOT EXISTS ix_directions_materialid ON directions (materialid);
CREATE INDEX IF NOT EXISTS ix_mdirections_intno ON mdirections (intno);
CREATE INDEX IF NOT EXISTS ix_mdirections_productid ON mdirections (productid);
CREATE INDEX IF NOT EXISTS ix_mdirections_materialid ON mdirections (materialid);

-- Master data: customers, suppliers and processors, cash and bank accounts, departments, warehouses, employees.
CREATE TABLE customer (
    intno      VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    id         VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    name       VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    tel        VARCHAR(12) NOT NULL DEFAULT '' COLLATE NOCASE,
    fax        VARCHAR(12) NOT NULL DEFAULT '' COLLATE NOCASE,
    movetel    VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    persondeal VARCHAR(12) NOT NULL DEFAULT '' COLLATE NOCASE,
    addr       VARCHAR(50) NOT NULL DEFAULT '' COLLATE NOCASE,
    email      VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    url        VARCHAR(50) NOT NULL DEFAULT '' COLLATE NOCASE,
    accounts   VARCHAR(50) NOT NULL DEFAULT '' COLLATE NOCASE,
    bankname   VARCHAR(50) NOT NULL DEFAULT '' COLLATE NOCASE,
    taxh       VARCHAR(50) NOT NULL DEFAULT '' COLLATE NOCASE,
    nation     VARCHAR(16) NOT NULL DEFAULT '' COLLATE NOCASE,
    hbzl       VARCHAR(12) NOT NULL DEFAULT '' COLLATE NOCASE,
    sprate     DOUBLE NOT NULL DEFAULT 0,
    custdate   DATE,
    remark     TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    rest       DOUBLE NOT NULL DEFAULT 0,
    amount     DOUBLE NOT NULL DEFAULT 0,
    deduck     DOUBLE NOT NULL DEFAULT 0,
    pay        DOUBLE NOT NULL DEFAULT 0,
    amount_y   DOUBLE NOT NULL DEFAULT 0,
    deduck_y   DOUBLE NOT NULL DEFAULT 0,
    pay_y      DOUBLE NOT NULL DEFAULT 0,
    balance    DOUBLE NOT NULL DEFAULT 0,
    rest0      DOUBLE NOT NULL DEFAULT 0
);

CREATE TABLE provider (
    intno      VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    id         VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    name       VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    tel        VARCHAR(12) NOT NULL DEFAULT '' COLLATE NOCASE,
    fax        VARCHAR(12) NOT NULL DEFAULT '' COLLATE NOCASE,
    movetel    VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    persondeal VARCHAR(12) NOT NULL DEFAULT '' COLLATE NOCASE,
    addr       VARCHAR(50) NOT NULL DEFAULT '' COLLATE NOCASE,
    email      VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    remark     TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    rest       DOUBLE NOT NULL DEFAULT 0,
    amount     DOUBLE NOT NULL DEFAULT 0,
    deduck     DOUBLE NOT NULL DEFAULT 0,
    pay        DOUBLE NOT NULL DEFAULT 0,
    amount_y   DOUBLE NOT NULL DEFAULT 0,
    deduck_y   DOUBLE NOT NULL DEFAULT 0,
    pay_y      DOUBLE NOT NULL DEFAULT 0,
    balance    DOUBLE NOT NULL DEFAULT 0,
    rest0      DOUBLE NOT NULL DEFAULT 0
);

CREATE TABLE bank (
    intno      VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    id         VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    name       VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    accno      VARCHAR(30) NOT NULL DEFAULT '' COLLATE NOCASE,
    hbzl       VARCHAR(12) NOT NULL DEFAULT '' COLLATE NOCASE,
    tel        VARCHAR(12) NOT NULL DEFAULT '' COLLATE NOCASE,
    fax        VARCHAR(12) NOT NULL DEFAULT '' COLLATE NOCASE,
    movetel    VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    persondeal VARCHAR(12) NOT NULL DEFAULT '' COLLATE NOCASE,
    addr       VARCHAR(50) NOT NULL DEFAULT '' COLLATE NOCASE,
    email      VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    remark     VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    rest       DOUBLE NOT NULL DEFAULT 0,
    amount     DOUBLE NOT NULL DEFAULT 0,
    deduck     DOUBLE NOT NULL DEFAULT 0,
    pay        DOUBLE NOT NULL DEFAULT 0,
    amount_y   DOUBLE NOT NULL DEFAULT 0,
    deduck_y   DOUBLE NOT NULL DEFAULT 0,
    pay_y      DOUBLE NOT NULL DEFAULT 0,
    balance    DOUBLE NOT NULL DEFAULT 0,
    rest0      DOUBLE NOT NULL DEFAULT 0
);

CREATE TABLE branch (
    intno      VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    id         VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    name       VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    tel        VARCHAR(12) NOT NULL DEFAULT '' COLLATE NOCASE,
    fax        VARCHAR(12) NOT NULL DEFAULT '' COLLATE NOCASE,
    movetel    VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    persondeal VARCHAR(12) NOT NULL DEFAULT '' COLLATE NOCASE,
    addr       VARCHAR(50) NOT NULL DEFAULT '' COLLATE NOCASE,
    email      VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    remark     TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    rest       DOUBLE NOT NULL DEFAULT 0,
    amount     DOUBLE NOT NULL DEFAULT 0,
    pay        DOUBLE NOT NULL DEFAULT 0,
    deduck     DOUBLE NOT NULL DEFAULT 0,
    balance    DOUBLE NOT NULL DEFAULT 0,
    amount_y   DOUBLE NOT NULL DEFAULT 0,
    pay_y      DOUBLE NOT NULL DEFAULT 0,
    deduck_y   DOUBLE NOT NULL DEFAULT 0,
    rest0      DOUBLE NOT NULL DEFAULT 0
);

CREATE TABLE store (
    intno      VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    id         VARCHAR(3) NOT NULL DEFAULT '' COLLATE NOCASE,
    name       VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    tel        VARCHAR(12) NOT NULL DEFAULT '' COLLATE NOCASE,
    fax        VARCHAR(12) NOT NULL DEFAULT '' COLLATE NOCASE,
    movetel    VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    persondeal VARCHAR(12) NOT NULL DEFAULT '' COLLATE NOCASE,
    addr       VARCHAR(50) NOT NULL DEFAULT '' COLLATE NOCASE,
    accno      VARCHAR(30) NOT NULL DEFAULT '' COLLATE NOCASE,
    email      VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    remark     VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE
);

CREATE TABLE employee (
    intno      VARCHAR(6) NOT NULL DEFAULT '' COLLATE NOCASE,
    id         VARCHAR(6) NOT NULL DEFAULT '' COLLATE NOCASE,
    name       VARCHAR(12) NOT NULL DEFAULT '' COLLATE NOCASE,
    tel        VARCHAR(12) NOT NULL DEFAULT '' COLLATE NOCASE,
    fax        VARCHAR(12) NOT NULL DEFAULT '' COLLATE NOCASE,
    movetel    VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    persondeal VARCHAR(12) NOT NULL DEFAULT '' COLLATE NOCASE,
    addr       VARCHAR(50) NOT NULL DEFAULT '' COLLATE NOCASE,
    email      VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    remark     TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    xb         VARCHAR(2) NOT NULL DEFAULT '' COLLATE NOCASE,
    mz         VARCHAR(6) NOT NULL DEFAULT '' COLLATE NOCASE,
    csny       DATE,
    zkck       VARCHAR(8) NOT NULL DEFAULT '' COLLATE NOCASE,
    high       DOUBLE NOT NULL DEFAULT 0,
    zg         VARCHAR(8) NOT NULL DEFAULT '' COLLATE NOCASE,
    hyzk       VARCHAR(4) NOT NULL DEFAULT '' COLLATE NOCASE,
    whcd       VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    school     VARCHAR(50) NOT NULL DEFAULT '' COLLATE NOCASE,
    tczy       VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    addrf      VARCHAR(50) NOT NULL DEFAULT '' COLLATE NOCASE,
    scode      VARCHAR(50) NOT NULL DEFAULT '' COLLATE NOCASE,
    szbm       VARCHAR(12) NOT NULL DEFAULT '' COLLATE NOCASE,
    zw         VARCHAR(8) NOT NULL DEFAULT '' COLLATE NOCASE,
    rcrq       DATE,
    lcrq       DATE,
    ygdd       TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    csbz       BOOLEAN NOT NULL DEFAULT 0,
    ddrq       DATE
);

CREATE INDEX IF NOT EXISTS ix_customer_intno ON customer (intno);
CREATE INDEX IF NOT EXISTS ix_customer_id ON customer (id);
CREATE INDEX IF NOT EXISTS ix_provider_intno ON provider (intno);
CREATE INDEX IF NOT EXISTS ix_provider_id ON provider (id);
CREATE INDEX IF NOT EXISTS ix_bank_intno ON bank (intno);
CREATE INDEX IF NOT EXISTS ix_bank_id ON bank (id);
CREATE INDEX IF NOT EXISTS ix_branch_intno ON branch (intno);
CREATE INDEX IF NOT EXISTS ix_branch_id ON branch (id);
CREATE INDEX IF NOT EXISTS ix_store_intno ON store (intno);
CREATE INDEX IF NOT EXISTS ix_store_id ON store (id);
CREATE INDEX IF NOT EXISTS ix_employee_intno ON employee (intno);
CREATE INDEX IF NOT EXISTS ix_employee_id ON employee (id);

-- Code lists, currencies, countries, shipping marks, supplier prices.
CREATE TABLE spec (
    intid INTEGER PRIMARY KEY AUTOINCREMENT,
    intno VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    id    VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    name  VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE
);

CREATE TABLE units (
    intid INTEGER PRIMARY KEY AUTOINCREMENT,
    intno VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    id    VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    name  VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE
);

CREATE TABLE ptype (
    intid INTEGER PRIMARY KEY AUTOINCREMENT,
    intno VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    id    VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    name  VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE
);

CREATE TABLE package (
    intno VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    id    VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    name  VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE
);

CREATE TABLE color (
    intid INTEGER PRIMARY KEY AUTOINCREMENT,
    intno VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    id    VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    name  VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE
);

CREATE TABLE hbzl (
    intno   VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    allname VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    name    VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    hbfh    VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    hbhl    DOUBLE NOT NULL DEFAULT 0,
    xgdate  DATE,
    opname  VARCHAR(12) NOT NULL DEFAULT '' COLLATE NOCASE
);

CREATE TABLE country (
    intno  VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    bh     VARCHAR(4) NOT NULL DEFAULT '' COLLATE NOCASE,
    name   VARCHAR(22) NOT NULL DEFAULT '' COLLATE NOCASE,
    cybj   VARCHAR(4) NOT NULL DEFAULT '' COLLATE NOCASE,
    hgbh   VARCHAR(8) NOT NULL DEFAULT '' COLLATE NOCASE,
    nameen VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    zzbj   VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE
);

CREATE TABLE mark (
    intno    VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    mark     VARCHAR(12) NOT NULL DEFAULT '' COLLATE NOCASE,
    rmark    TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    rmark1   TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    lmark    TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    nmark    TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    rpic     BLOB,
    npic     BLOB,
    rpicpath VARCHAR(80) NOT NULL DEFAULT '' COLLATE NOCASE,
    npicpath VARCHAR(80) NOT NULL DEFAULT '' COLLATE NOCASE
);

CREATE TABLE pvmaterial (
    intno     VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    spintno   VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    pvintno   VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    pvname    VARCHAR(30) NOT NULL DEFAULT '' COLLATE NOCASE,
    price     INTEGER NOT NULL DEFAULT 0,
    quantity  INTEGER NOT NULL DEFAULT 0,
    quantityp INTEGER NOT NULL DEFAULT 0,
    weight    INTEGER NOT NULL DEFAULT 0
);

CREATE INDEX IF NOT EXISTS ix_spec_intno ON spec (intno);
CREATE INDEX IF NOT EXISTS ix_units_intno ON units (intno);
CREATE INDEX IF NOT EXISTS ix_ptype_intno ON ptype (intno);
CREATE INDEX IF NOT EXISTS ix_package_intno ON package (intno);
CREATE INDEX IF NOT EXISTS ix_color_intno ON color (intno);
CREATE INDEX IF NOT EXISTS ix_hbzl_intno ON hbzl (intno);
CREATE INDEX IF NOT EXISTS ix_country_intno ON country (intno);
CREATE INDEX IF NOT EXISTS ix_mark_intno ON mark (intno);
CREATE INDEX IF NOT EXISTS ix_hbzl_name ON hbzl (name);
CREATE INDEX IF NOT EXISTS ix_mark_mark ON mark (mark);
CREATE INDEX IF NOT EXISTS ix_pvmaterial_intno ON pvmaterial (intno);
CREATE INDEX IF NOT EXISTS ix_pvmaterial_spintno ON pvmaterial (spintno);
CREATE INDEX IF NOT EXISTS ix_pvmaterial_pvintno ON pvmaterial (pvintno);

-- Options, company, document counters, operators and rights, error log.
CREATE TABLE config (
    ID            INTEGER PRIMARY KEY AUTOINCREMENT,
    priceformat   VARCHAR(16) NOT NULL DEFAULT '' COLLATE NOCASE,
    qtyformat     VARCHAR(16) NOT NULL DEFAULT '' COLLATE NOCASE,
    amountformat  VARCHAR(16) NOT NULL DEFAULT '' COLLATE NOCASE,
    weightformat  VARCHAR(16) NOT NULL DEFAULT '' COLLATE NOCASE,
    qtypformat    VARCHAR(16) NOT NULL DEFAULT '' COLLATE NOCASE,
    dateformat    VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    dateeditmask  VARCHAR(16) NOT NULL DEFAULT '' COLLATE NOCASE,
    dateseparator VARCHAR(1) NOT NULL DEFAULT '' COLLATE NOCASE,
    picfilename   VARCHAR(150) NOT NULL DEFAULT '' COLLATE NOCASE,
    imename       VARCHAR(36) NOT NULL DEFAULT '' COLLATE NOCASE,
    zwbj          BOOLEAN NOT NULL DEFAULT 0,
    probj         BOOLEAN NOT NULL DEFAULT 0,
    flashbj       BOOLEAN NOT NULL DEFAULT 1
);

CREATE TABLE company (
    name VARCHAR(100) NOT NULL DEFAULT '' COLLATE NOCASE,
    addr VARCHAR(100) NOT NULL DEFAULT '' COLLATE NOCASE,
    tel  VARCHAR(100) NOT NULL DEFAULT '' COLLATE NOCASE,
    doc  TEXT NOT NULL DEFAULT '' COLLATE NOCASE
);

CREATE TABLE nextno (
    tablename VARCHAR(12) NOT NULL DEFAULT '' COLLATE NOCASE,
    intno     VARCHAR(12) NOT NULL DEFAULT '' COLLATE NOCASE,
    fieldx1   VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    fieldx2   VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    fieldx3   VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    fieldx4   VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    fieldx5   VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE
);

CREATE TABLE opcrl (
    bh      VARCHAR(3) NOT NULL DEFAULT '' COLLATE NOCASE,
    xm      VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    pw      VARCHAR(128) NOT NULL DEFAULT '' COLLATE NOCASE,
    rh      VARCHAR(12) NOT NULL DEFAULT '' COLLATE NOCASE,
    permit1 BOOLEAN NOT NULL DEFAULT 0,
    permit2 BOOLEAN NOT NULL DEFAULT 0,
    permit3 BOOLEAN NOT NULL DEFAULT 0,
    permit4 BOOLEAN NOT NULL DEFAULT 0,
    permit5 BOOLEAN NOT NULL DEFAULT 0,
    permit6 BOOLEAN NOT NULL DEFAULT 0,
    permit7 BOOLEAN NOT NULL DEFAULT 0,
    permit8 BOOLEAN NOT NULL DEFAULT 0
);

CREATE TABLE configo (
    bh    VARCHAR(3) NOT NULL DEFAULT '' COLLATE NOCASE,
    intno VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    name  VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    szbj  BOOLEAN NOT NULL DEFAULT 0
);

CREATE TABLE configm (
    id    INTEGER PRIMARY KEY AUTOINCREMENT,
    intno VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    name  VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    szbj  BOOLEAN NOT NULL DEFAULT 0
);

CREATE TABLE configs (
    bh    VARCHAR(3) NOT NULL DEFAULT '' COLLATE NOCASE,
    intno VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    name  VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    szbj  BOOLEAN NOT NULL DEFAULT 0
);

CREATE TABLE oprhto (
    opno      VARCHAR(3) NOT NULL DEFAULT '' COLLATE NOCASE,
    tablename VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    w         BOOLEAN NOT NULL DEFAULT 0,
    z         BOOLEAN NOT NULL DEFAULT 0
);

-- What each posted document line moved in other tables by amounts the post worked out from
-- what it found (work in progress by formulas and look-ups): one row per changed column of a
-- changed row (its table and intno). The reversal gives back exactly these amounts and drops
-- the rows; the closings that delete the documents delete their rows too.
CREATE TABLE linemove (
    id        INTEGER PRIMARY KEY,
    linetable VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    lineno    VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    target    VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    targetkey VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    field     VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    delta     DOUBLE NOT NULL DEFAULT 0
);

CREATE INDEX IF NOT EXISTS ix_linemove_line ON linemove (linetable, lineno);

-- What each post applied: the header and the lines of a posted document as the post worked
-- with them, known by the header table and the header's rowid (never handed out twice). The
-- reversal undoes exactly these figures and drops the rows; the closings that delete the
-- documents delete them too.
CREATE TABLE postedhead (
    id            INTEGER PRIMARY KEY,
    headtable     VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    headrowid     INTEGER NOT NULL DEFAULT 0,
    intno         VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    billdate      DATE,
    customerintno VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    customerid    VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    customername  VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    tel           VARCHAR(30) NOT NULL DEFAULT '' COLLATE NOCASE,
    persondeal    VARCHAR(8) NOT NULL DEFAULT '' COLLATE NOCASE,
    balance       DOUBLE NOT NULL DEFAULT 0,
    amount        DOUBLE NOT NULL DEFAULT 0,
    pay           DOUBLE NOT NULL DEFAULT 0,
    deduck        DOUBLE NOT NULL DEFAULT 0,
    rest          DOUBLE NOT NULL DEFAULT 0,
    pass          BOOLEAN NOT NULL DEFAULT 0,
    cancel        BOOLEAN NOT NULL DEFAULT 0,
    djh           VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    employeename  VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    remark        VARCHAR(60) NOT NULL DEFAULT '' COLLATE NOCASE,
    storename     VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    hjss          DOUBLE NOT NULL DEFAULT 0,
    hjjs          DOUBLE NOT NULL DEFAULT 0,
    hjsl          DOUBLE NOT NULL DEFAULT 0,
    bankid        VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    hbzl          VARCHAR(12) NOT NULL DEFAULT '' COLLATE NOCASE
);

CREATE INDEX IF NOT EXISTS ix_postedhead_head ON postedhead (headtable, headrowid);

CREATE TABLE postedline (
    id            INTEGER PRIMARY KEY,
    headtable     VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    headrowid     INTEGER NOT NULL DEFAULT 0,
    linerowid     INTEGER NOT NULL DEFAULT 0,
    intno         VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    mainintno     VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    spintno       VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    sphh          VARCHAR(15) NOT NULL DEFAULT '' COLLATE NOCASE,
    spmc          VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    spec          VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    unit          VARCHAR(6) NOT NULL DEFAULT '' COLLATE NOCASE,
    ss            DOUBLE NOT NULL DEFAULT 0,
    sl_s          DOUBLE NOT NULL DEFAULT 0,
    js            DOUBLE NOT NULL DEFAULT 0,
    sl_j          DOUBLE NOT NULL DEFAULT 0,
    sl            DOUBLE NOT NULL DEFAULT 0,
    dj_w          DOUBLE NOT NULL DEFAULT 0,
    rebate        DOUBLE NOT NULL DEFAULT 0,
    dj_n          DOUBLE NOT NULL DEFAULT 0,
    amount        DOUBLE NOT NULL DEFAULT 0,
    deduck        DOUBLE NOT NULL DEFAULT 0,
    pay           DOUBLE NOT NULL DEFAULT 0,
    rest          DOUBLE NOT NULL DEFAULT 0,
    remark        VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    billtype      VARCHAR(2) NOT NULL DEFAULT '' COLLATE NOCASE,
    billname      VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    billdate      DATE,
    customerintno VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    customername  VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE,
    djh           VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    pass          BOOLEAN NOT NULL DEFAULT 0,
    cancel        BOOLEAN NOT NULL DEFAULT 0,
    bankid        VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE,
    tvunion       VARCHAR(1) NOT NULL DEFAULT '' COLLATE NOCASE,
    hbzl          VARCHAR(12) NOT NULL DEFAULT '' COLLATE NOCASE
);

CREATE INDEX IF NOT EXISTS ix_postedline_head ON postedline (headtable, headrowid);

CREATE TABLE apperror (
    capt VARCHAR(20) NOT NULL DEFAULT '' COLLATE NOCASE,
    titl VARCHAR(255) NOT NULL DEFAULT '' COLLATE NOCASE,
    name VARCHAR(64) NOT NULL DEFAULT '' COLLATE NOCASE,
    rq   DATETIME,
    mess TEXT NOT NULL DEFAULT '' COLLATE NOCASE
);

CREATE INDEX IF NOT EXISTS ix_nextno_tablename ON nextno (tablename);
CREATE INDEX IF NOT EXISTS ix_opcrl_bh ON opcrl (bh);
CREATE INDEX IF NOT EXISTS ix_configo_bh ON configo (bh);
CREATE INDEX IF NOT EXISTS ix_configs_bh ON configs (bh);
CREATE INDEX IF NOT EXISTS ix_configm_intno ON configm (intno);
CREATE INDEX IF NOT EXISTS ix_oprhto_opno ON oprhto (opno);
