-- Two workshops' finished goods of March 2009: a receipt of two lines printed on Tfrrindetail,
-- another workshop's receipt, a reversed, an unposted and a February receipt line that the
-- March summary leaves out; a rework and two scrap lines; one material issue for the ledger.
UPDATE company SET name=' 东莞市长安玩具厂 ', addr='广东省东莞市长安镇振安路18号', tel='0769-85551234';
INSERT INTO branch (intno, id, name, tel, remark) VALUES
  ('0000000001', 'B01', '注塑车间', '0769-1234', '一楼东'), ('0000000002', 'B02', '装配车间', '', '');
INSERT INTO inlist (intno, billdate, customerintno, customerid, customername, tel, persondeal, remark, storename, hjjs, hjsl, pass)
  VALUES ('0903000021', '2009-03-14', 'B01', 'B01', '注塑车间', '0769-1234', '李四', '早班入仓', '成品仓', 5, 78, 1);
INSERT INTO indetail (intno, mainintno, billdate, billtype, billname, customerintno, customername, spintno, sphh, spmc, unit, js,
                      sl_j, sl, remark, djh, pass, cancel) VALUES
  ('0000000001', '0903000021', '2009-03-14', '02', '产品入仓单', 'B01', '注塑车间', '0000000001', 'T100', '小熊', '个', 2, 24, 48, '', '0000000005', 1, 0),
  ('0000000002', '0903000021', '2009-03-14', '02', '产品入仓单', 'B01', '注塑车间', '0000000002', 'T200', '小狗', '个', 3, 10, 30, '急件', '0000000006', 1, 0),
  ('0000000003', '0903000031', '2009-03-20', '02', '产品入仓单', 'B02', '装配车间', '0000000001', 'T100', '小熊', '个', 1, 24, 24, '', '', 1, 0),
  ('0000000004', '0903000032', '2009-03-21', '02', '产品入仓单', 'B01', '注塑车间', '0000000001', 'T100', '小熊', '个', 9, 10, 90, '', '', 1, 1),
  ('0000000005', '0903000033', '2009-03-22', '02', '产品入仓单', 'B01', '注塑车间', '0000000001', 'T100', '小熊', '个', 8, 10, 80, '', '', 0, 0),
  ('0000000006', '0903000034', '2009-02-27', '02', '产品入仓单', 'B01', '注塑车间', '0000000001', 'T100', '小熊', '个', 7, 10, 70, '', '', 1, 0);
INSERT INTO inbacklist (intno, billdate, customerintno, customerid, customername, storename, hjjs, hjsl, pass)
  VALUES ('0903000022', '2009-03-16', 'B01', 'B01', '注塑车间', '成品仓', 1, 24, 1);
INSERT INTO inbackdetail (intno, mainintno, billdate, billtype, billname, customerintno, customername, spintno, sphh, spmc, unit, js,
                          sl_j, sl, djh, pass, cancel) VALUES
  ('0000000001', '0903000022', '2009-03-16', '06', '产品返工单', 'B01', '注塑车间', '0000000001', 'T100', '小熊', '个', 1, 24, 24, '0000000005', 1, 0);
INSERT INTO bhlist (intno, billdate, customerintno, customerid, customername, storename, djh, hjjs, hjsl, pass)
  VALUES ('0903000023', '2009-03-18', 'B01', 'B01', '注塑车间', '成品仓', '0000000006', 2, 20, 1);
INSERT INTO bhdetail (intno, mainintno, billdate, billtype, billname, customerintno, customername, spintno, sphh, spmc, unit, js,
                      sl_j, sl, djh, pass, cancel) VALUES
  ('0000000001', '0903000023', '2009-03-18', '36', '产品报废单', 'B01', '注塑车间', '0000000002', 'T200', '小狗', '个', 2, 10, 20, '0000000006', 1, 0),
  ('0000000002', '0903000024', '2009-03-19', '36', '产品报废单', 'B02', '装配车间', '0000000001', 'T100', '小熊', '个', 1, 5, 5, '0000000005', 1, 0);
INSERT INTO out_mdetail (intno, mainintno, billdate, billtype, billname, customerintno, customername, spintno, sphh, spmc, unit, sl,
                         ss, sl_s, djh, pass, cancel) VALUES
  ('0000000001', '0903000011', '2009-03-10', '04', '生产领料单', 'B01', '注塑车间', '0000000011', 'C1', '塑料粒子', '公斤', 100, 10, 10, '五金仓', 1, 0);
