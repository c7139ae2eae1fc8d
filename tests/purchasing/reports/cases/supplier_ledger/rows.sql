-- Supplier P01 (opening balance 1000): a receipt and a payment before March 2009, receipts, a
-- return and a payment in March, a receipt in April; a reversed and an unposted receipt and a
-- receipt of supplier P02, which its ledger leaves out. Payments carry their carried-forward line.
UPDATE company SET name=' 东莞市长安玩具厂 ', addr='广东省东莞市长安镇振安路18号', tel='0769-85551234';
INSERT INTO provider (intno, id, name, tel, rest, balance, remark) VALUES
  ('0000000001', 'P01', '宏达塑胶有限公司', '0769-88886666', 1000, 745, '月结三十天'),
  ('0000000002', 'P02', '永利五金', '0769-88881111', 0, 888, '');
INSERT INTO in_mdetail (billdate, billtype, billname, customerintno, customername, spintno, sphh, spmc, unit, sl, ss, sl_s, dj_n,
                        amount, deduck, pay, pass, cancel, remark) VALUES
  ('2009-02-10', '03', '采购入料单', 'P01', '宏达塑胶有限公司', '0000000001', 'M1', '螺丝', '个', 100, 10, 10, 5, 500, 0, 100, 1, 0, ''),
  ('2009-03-01', '03', '采购入料单', 'P01', '宏达塑胶有限公司', '0000000002', 'M2', '塑料粒子', '公斤', 50, 0, 0, 4, 200, 10, 0, 1, 0, '急用'),
  ('2009-03-05', '03', '采购入料单', 'P01', '宏达塑胶有限公司', '0000000003', 'M3', '纸箱', '只', 6, 0, 0, 10, 60, 0, 0, 1, 0, ''),
  ('2009-03-10', '03', '采购入料单', 'P01', '宏达塑胶有限公司', '0000000001', 'M1', '螺丝', '个', 999, 0, 0, 10, 9999, 0, 0, 1, 1, ''),
  ('2009-03-12', '03', '采购入料单', 'P01', '宏达塑胶有限公司', '0000000001', 'M1', '螺丝', '个', 7, 0, 0, 10, 70, 0, 0, 0, 0, ''),
  ('2009-03-12', '03', '采购入料单', 'P02', '永利五金', '0000000001', 'M1', '螺丝', '个', 8, 0, 0, 111, 888, 0, 0, 1, 0, ''),
  ('2009-04-02', '03', '采购入料单', 'P01', '宏达塑胶有限公司', '0000000002', 'M2', '塑料粒子', '公斤', 10, 0, 0, 99.9, 999, 0, 0, 1, 0, '');
INSERT INTO in_mbackdetail (billdate, billtype, billname, customerintno, customername, spintno, sphh, spmc, unit, sl, ss, sl_s, dj_n,
                            amount, deduck, pay, pass, cancel) VALUES
  ('2009-03-05', '07', '入库退料单', 'P01 ', '宏达塑胶有限公司', '0000000001', 'M1', '螺丝', '个', 20, 2, 10, 5, 100, 0, 0, 1, 0);
INSERT INTO putdetail (billdate, billtype, billname, customerintno, customername, sphh, spmc, amount, deduck, pay, rest, pass,
                       cancel) VALUES
  ('2009-02-20', '28', '付款单', 'P01', '宏达塑胶有限公司', '101', '上期结转', 1400, 0, 0, 1400, 1, 0),
  ('2009-02-20', '28', '付款单', 'P01', '宏达塑胶有限公司', '101', '现金', 300, 0, 0, 1100, 1, 0),
  ('2009-03-05', '28', '付款单', 'P01', '宏达塑胶有限公司', '101', '上期结转', 1250, 0, 0, 1250, 1, 0),
  ('2009-03-05', '28', '付款单', 'P01', '宏达塑胶有限公司', '101', '现金', 500, 5, 0, 745, 1, 0);
