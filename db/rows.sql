-- Rows delivered with a new database. Counters, the administrator and his rights, the menu
-- catalogue and the period row are written by the program when it creates the file.

-- The options row: two decimals for prices, weights and pieces per jin, whole quantities,
-- money with thousands separators, four-digit years; accounting, production mode and splash on.
INSERT INTO config (priceformat, qtyformat, amountformat, weightformat, qtypformat,
                    dateformat, dateeditmask, dateseparator, zwbj, probj, flashbj)
VALUES ('0.00', '0', '0,.00', '0.00', '0.00', 'yyyy-mm-dd', '0000/00/00;1;', '-', 1, 1, 1);

-- The company row, filled in by the operator.
INSERT INTO company DEFAULT VALUES;

-- The home currency and the cash account that documents propose.
INSERT INTO hbzl (intno, allname, name, hbhl) VALUES ('0000000001', '人民币', 'RMB', 1);
INSERT INTO bank (intno, id, name, hbzl) VALUES ('0000000001', '101', '现金', 'RMB');

-- Warehouses: finished goods, semi-finished parts, hardware.
INSERT INTO store (intno, id, name) VALUES ('0000000001', '001', '成品仓');
INSERT INTO store (intno, id, name) VALUES ('0000000002', '002', '半成品仓');
INSERT INTO store (intno, id, name) VALUES ('0000000003', '003', '五金仓');
