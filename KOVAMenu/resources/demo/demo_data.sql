-- Rows only the demo copy carries: what a terminal in use would hold. The served copy has
-- empty order and reservation tables (the server fills reservations through "RVBill").

-- Two saved orders: A03 was sent once (iLockFlg 1), B02 not yet.
INSERT INTO KVB_Order (cOrderNO, cPointCode, cPointName, iLockFlg) VALUES
  ('20261218-113025', 'A03', '大厅03', 1),
  ('20261218-120510', 'B02', '芙蓉厅', 0);

-- Lines: iSetMealFlg 0 plain, 1 set-meal head, 2 component; iChangeFlg 1 replaced, 2 optional.
-- The head of 商务套餐A costs 58 + 6 (番茄蛋汤 for 例汤) + 6 (可乐).
INSERT INTO KVB_SOLDItem (cSOLDID, cOrderNO, cItemID, cCode, cName, cUnitName, cItemClasID, cItemClasName,
                          iSetMealFlg, iChangeFlg, cReplacedItemCode, cSetMealCode, cSetMealDTID, iSno,
                          mStdPr, mQty, msQty, mQty_1, msQty_1, cPointCode) VALUES
  (1,  '20261218-113025', 'I0001', '100101', '东坡肉',         '份', 'C1001', '招牌菜',   0, 0, '',       '',       '',      1, 58, 1, 0, 1, 0, 'A03'),
  (2,  '20261218-113025', 'I0011', '100201', '宫保鸡丁',       '份', 'C1002', '江南小炒', 0, 0, '',       '',       '',      2, 32, 1, 0, 1, 0, 'A03'),
  (3,  '20261218-113025', 'I0071', '400101', '米饭',           '碗', 'C4001', '主食',     0, 0, '',       '',       '',      3, 2,  2, 0, 1, 0, 'A03'),
  (4,  '20261218-113025', 'I0113', '600101', '商务套餐A',      '份', 'C6001', '商务套餐', 1, 0, '',       '600101', '',      4, 70, 1, 0, 1, 0, 'A03'),
  (5,  '20261218-113025', 'I0015', '100205', '  >红烧肉',      '份', 'C6001', '商务套餐', 2, 0, '',       '600101', 'SD001', 4, 0,  1, 0, 1, 0, 'A03'),
  (6,  '20261218-113025', 'I0018', '100208', '  >清炒时蔬',    '份', 'C6001', '商务套餐', 2, 0, '',       '600101', 'SD002', 4, 0,  1, 0, 1, 0, 'A03'),
  (7,  '20261218-113025', 'I0071', '400101', '  >米饭',        '碗', 'C6001', '商务套餐', 2, 0, '',       '600101', 'SD003', 4, 0,  1, 0, 1, 0, 'A03'),
  (8,  '20261218-113025', 'I0065', '300103', '  >[替]番茄蛋汤', '份', 'C6001', '商务套餐', 2, 1, '300108', '600101', 'SD004', 4, 0,  1, 0, 1, 0, 'A03'),
  (9,  '20261218-113025', 'I0101', '500201', '  >[选]可乐',    '罐', 'C6001', '商务套餐', 2, 2, '',       '600101', 'SO001', 4, 0,  1, 0, 1, 0, 'A03'),
  (10, '20261218-120510', 'I0005', '100105', '松鼠桂鱼',       '条', 'C1001', '招牌菜',   0, 0, '',       '',       '',      10, 128, 1, 0, 1, 0, 'B02'),
  (11, '20261218-120510', 'I0107', '500207', '西湖龙井',       '壶', 'C5002', '饮料茶水', 0, 0, '',       '',       '',      11, 48, 1, 0, 1, 0, 'B02'),
  (12, '20261218-120510', 'I0081', '400201', '小笼包',         '笼', 'C4002', '点心',     0, 0, '',       '',       '',      12, 28, 2, 0, 1, 0, 'B02');

-- Details: iType 0 taste, 1 request, 2 making method, 3 serve way, 4 whole-order remark.
INSERT INTO KVB_SOLDItemDetails (cSOLDDetailsID, cSOLDID, iType, cCode, cName, cID) VALUES
  (1, 2,  0, '0102', '微辣',       '0102'),
  (2, 2,  2, '001',  '加辣',       '001'),
  (3, 0,  4, '03',   '有老人小孩', '20261218-113025'),
  (4, 1,  3, '01',   '即起',       '01'),
  (5, 10, 1, '0401', '先上',       '0401'),
  (6, 12, 0, '0',    '醋多一点',   '0');

-- Reservations of three channels (0 淘点点, 1 禾溪点餐, 2 微信点餐) on booked tables.
INSERT INTO Online_RV (cPointName, cPointID, iPeopQty, cPhone, cRvMan, dtRvTime, cRvNo, cRvID, cRemark, iRvState, iType) VALUES
  ('B03-荷花厅', 'P017', 8, '13805710001', '王先生', '2026-12-18 18:00', 'RV20261218001', 'RV0001', '0', 1, 0),
  ('A07-大厅07', 'P007', 4, '13905710002', '李女士', '2026-12-18 18:30', 'RV20261218002', 'RV0002', '0', 1, 1),
  ('C05-露台05', 'P029', 6, '13605710003', '张先生', '2026-12-18 19:00', 'RV20261218003', 'RV0003', '0', 1, 2),
  ('D05-雅座05', 'P037', 2, '13705710004', '陈小姐', '2026-12-18 19:30', 'RV20261218004', 'RV0004', '0', 1, 2);

-- The dishes of the reservation being handled (RV0001).
INSERT INTO Online_RVItem (iRVItemID, iSno, cItemID, cItemName, cItemCode, cUnitName, mStdPr, cItemClasID, cItemClasName, mQty, msQty, cRVID) VALUES
  (1, 1, 'I0002', '西湖醋鱼',   '100102', '条', 68, 'C1001', '招牌菜',   1, 0, 'RV0001'),
  (2, 2, 'I0006', '蟹粉狮子头', '100106', '份', 48, 'C1001', '招牌菜',   2, 0, 'RV0001'),
  (3, 3, 'I0066', '老鸭汤',     '300104', '锅', 68, 'C3001', '汤品',     1, 0, 'RV0001'),
  (4, 4, 'I0094', '五年陈花雕', '500104', '瓶', 88, 'C5001', '酒类',     2, 0, 'RV0001'),
  (5, 5, 'I0071', '米饭',       '400101', '碗', 2,  'C4001', '主食',     8, 0, 'RV0001');

INSERT INTO Online_RVItemDetails (iRVItemDetailsID, iRVItemID, cID, cName, cCode, iType, mPrice) VALUES
  (1, 1, '0205', '清淡', '0205', 0, 0),
  (2, 4, '119',  '温酒', '119',  2, 0),
  (3, 3, '02',   '叫起', '02',   3, 0);
