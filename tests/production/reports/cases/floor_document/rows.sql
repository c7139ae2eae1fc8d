-- A posted material issue of two lines to the injection workshop, with its calculation order.
UPDATE company SET name=' 东莞市长安玩具厂 ', addr='广东省东莞市长安镇振安路18号', tel='0769-85551234';
INSERT INTO out_mlist (intno, billdate, customerintno, customerid, customername, tel, persondeal, djh, remark, storename, bankid,
                       hjsl, hjss, pass) VALUES
  ('0903000011', '2009-03-14', 'B01', 'B01', '注塑车间', '0769-1234', '李四', '正常领料', '早班领料', '五金仓', '0000000123',
   1100, 10, 1);
INSERT INTO out_mdetail (intno, mainintno, spintno, sphh, spmc, spec, unit, sl, ss, sl_s, remark, djh, billtype, pass) VALUES
  ('0000000001', '0903000011', '0000000001', 'C1', '塑料粒子', 'PP', '公斤', 100, 10, 10, '按重量', '五金仓', '04', 1),
  ('0000000002', '0903000011', '0000000002', 'C2', '螺丝', 'M3', '个', 1000, 0, 0, '', '五金仓', '04', 1);
INSERT INTO out_mbacklist (intno, billdate, customerintno, customername, djh, storename, hjsl, hjss, pass) VALUES
  ('0903000012', '2009-03-15', 'B01', '注塑车间', '正常退料', '五金仓', 20, 2, 1);
INSERT INTO out_mbackdetail (intno, mainintno, spintno, sphh, spmc, unit, sl, ss, sl_s, djh) VALUES
  ('0000000001', '0903000012', '0000000001', 'C1', '塑料粒子', '公斤', 20, 2, 10, '五金仓');
