-- A posted purchase receipt of supplier P01 with three lines, one of them priced by weight.
UPDATE company SET name=' 东莞市长安玩具厂 ', addr='广东省东莞市长安镇振安路18号', tel='0769-85551234';
INSERT INTO in_mlist (intno, billdate, customerintno, customerid, customername, tel, persondeal, balance, amount, pay, deduck,
                      rest, pass, storename, hjss, hjsl, bankid, remark, employeename) VALUES
  ('0903000001', '2009-03-05', 'P01', 'P01', '宏达塑胶有限公司', '0769-88886666', '李明', 1000, 256, 200, 6, 1050, 1, '原料仓', 27.5,
   1042.5, '101', '月底前付清', '张晓明');
INSERT INTO in_mdetail (intno, mainintno, billdate, billtype, billname, customerintno, customername, spintno, sphh, spmc, spec, unit,
                        sl, ss, sl_s, dj_n, amount, deduck, pay, rest, pass, djh, remark) VALUES
  ('0000000001', '0903000001', '2009-03-05', '03', '采购入料单', 'P01', '宏达塑胶有限公司', '0000000002', 'M002', '塑料粒子', 'PP-10',
   '公斤', 12.5, 25, 0.5, 4.4, 110, 0, 0, 1110, 1, '原料仓', '急用'),
  ('0000000002', '0903000001', '2009-03-05', '03', '采购入料单', 'P01', '宏达塑胶有限公司', '0000000001', 'M001', '螺丝', 'M3×8',
   '个', 1000, 2.5, 400, 0.05, 50, 6, 0, 1154, 1, '原料仓', ''),
  ('0000000003', '0903000001', '2009-03-05', '03', '采购入料单', 'P01', '宏达塑胶有限公司', '0000000003', 'M003', '纸箱', '60×40',
   '只', 30, 0, 0, 3.2, 96, 0, 200, 1050, 1, '原料仓', '外箱');
