-- The work in progress of the injection workshop: two materials, one of them in two rows (an
-- issue after a consumption), and a row of another workshop.
UPDATE company SET name=' 东莞市长安玩具厂 ', addr='广东省东莞市长安镇振安路18号', tel='0769-85551234';
INSERT INTO branch (intno, id, name, tel, remark) VALUES ('0000000001', 'B01', '注塑车间', '0769-1234', '一楼东侧');
INSERT INTO branch (intno, id, name) VALUES ('0000000002', 'B02', '装配车间');
INSERT INTO custtotalb (intno, customerintno, customername, spintno, sphh, spmc, unit, sl, ss, sl_j, js, billtype, djh) VALUES
  ('0000000001', 'B01', '注塑车间', '0000000001', 'C1', '塑料粒子', '公斤', 0, 0, 300, 6, '13', ''),
  ('0000000002', 'B01', '注塑车间', '0000000002', 'C2', '螺丝', '个', 1000, 2.5, 50, 1, '04', '比较'),
  ('0000000003', 'B01', '注塑车间', '0000000001', 'C1', '塑料粒子', '公斤', 500, 50, 0, 0, '04', '比较'),
  ('0000000004', 'B02', '装配车间', '0000000001', 'C1', '塑料粒子', '公斤', 9, 1, 0, 0, '04', '比较');
