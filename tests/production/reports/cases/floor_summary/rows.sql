-- Posted material-issue lines of two workshops in March 2009 (two of one material under two
-- names), one reversed line, one unposted line and one of February, which the March summary
-- leaves out.
UPDATE company SET name=' 东莞市长安玩具厂 ', addr='广东省东莞市长安镇振安路18号', tel='0769-85551234';
INSERT INTO out_mdetail (billdate, billtype, billname, customerintno, customername, spintno, sphh, spmc, unit, sl, ss, sl_s,
                         pass, cancel, remark) VALUES
  ('2009-02-27', '04', '生产领料单', 'B01', '注塑车间', '0000000001', 'C1', '塑料粒子', '公斤', 70, 7, 10, 1, 0, ''),
  ('2009-03-02', '04', '生产领料单', 'B01', '注塑车间', '0000000001', 'C1', '塑料粒子', '公斤', 500, 12.5, 40, 1, 0, '按重量'),
  ('2009-03-09', '04', '生产领料单', 'B02', '装配车间', '0000000002', 'C2', '螺丝', '个', 1000, 2.5, 400, 1, 0, ''),
  ('2009-03-20', '04', '生产领料单', 'B01', '注塑车间', '0000000001', 'C1', '塑料粒子', '公斤', 200, 5, 40, 1, 0, ''),
  ('2009-03-20', '04', '生产领料单', 'B02', '装配车间', '0000000001', 'C1', '粒子', '公斤', 40, 1, 40, 1, 0, ''),
  ('2009-03-21', '04', '生产领料单', 'B01', '注塑车间', '0000000001', 'C1', '塑料粒子', '公斤', 999, 0, 0, 1, 1, ''),
  ('2009-03-22', '04', '生产领料单', 'B02', '装配车间', '0000000002', 'C2', '螺丝', '个', 888, 0, 0, 0, 0, '');
