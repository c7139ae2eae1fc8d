-- Posted purchase receipt lines of two suppliers in March 2009 (two of one material), one
-- reversed line, one unposted line and one of February, which the March summary leaves out.
UPDATE company SET name=' 东莞市长安玩具厂 ', addr='广东省东莞市长安镇振安路18号', tel='0769-85551234';
INSERT INTO in_mdetail (billdate, billtype, billname, customerintno, customername, spintno, sphh, spmc, unit, sl, ss, sl_s, dj_n,
                        amount, deduck, pay, pass, cancel, remark) VALUES
  ('2009-02-27', '03', '采购入料单', 'P01', '宏达塑胶有限公司', '0000000001', 'M1', '螺丝', '个', 70, 0, 0, 1, 70, 0, 0, 1, 0, ''),
  ('2009-03-02', '03', '采购入料单', 'P01', '宏达塑胶有限公司', '0000000002', 'M2', '塑料粒子', '公斤', 500, 12.5, 40, 3, 37.5, 0, 10, 1, 0, '按重量'),
  ('2009-03-09', '03', '采购入料单', 'P02', '永利五金', '0000000001', 'M1', '螺丝', '个', 1000, 2.5, 400, 0.05, 50, 2, 0, 1, 0, ''),
  ('2009-03-20', '03', '采购入料单', 'P01', '宏达塑胶有限公司', '0000000002', 'M2', '塑料粒子', '公斤', 200, 5, 40, 3, 15, 0, 0, 1, 0, ''),
  ('2009-03-21', '03', '采购入料单', 'P01', '宏达塑胶有限公司', '0000000002', 'M2', '塑料粒子', '公斤', 999, 0, 0, 3, 2997, 0, 0, 1, 1, ''),
  ('2009-03-22', '03', '采购入料单', 'P02', '永利五金', '0000000001', 'M1', '螺丝', '个', 888, 0, 0, 1, 888, 0, 0, 0, 0, '');
