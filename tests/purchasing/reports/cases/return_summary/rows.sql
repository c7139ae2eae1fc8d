-- Posted purchase return lines of March 2009 and one reversed return.
UPDATE company SET name=' 东莞市长安玩具厂 ', addr='广东省东莞市长安镇振安路18号', tel='0769-85551234';
INSERT INTO in_mbackdetail (billdate, billtype, billname, customerintno, customername, spintno, sphh, spmc, unit, sl, ss, sl_s,
                            dj_n, amount, deduck, pay, pass, cancel, remark) VALUES
  ('2009-03-06', '07', '入库退料单', 'P01', '宏达塑胶有限公司', '0000000002', 'M2', '塑料粒子', '公斤', 40, 1, 40, 3, 3, 0, 0, 1, 0, '潮湿'),
  ('2009-03-18', '07', '入库退料单', 'P02', '永利五金', '0000000001', 'M1', '螺丝', '个', 100, 0, 0, 0.05, 5, 0.5, 0, 1, 0, ''),
  ('2009-03-19', '07', '入库退料单', 'P02', '永利五金', '0000000001', 'M1', '螺丝', '个', 50, 0, 0, 0.05, 2.5, 0, 0, 1, 1, '');
