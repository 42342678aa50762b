-- Demo content of KOVAData.db: the restaurant "云栖江南菜馆", a Hangzhou-style restaurant.
-- Several lists read rows in stored order, so rows are inserted in display order, and ids
-- ascend with codes.

INSERT INTO systemSettings (cType, iValue) VALUES ('version', 8);

INSERT INTO DBI_Corp (cCorpName) VALUES ('云栖江南菜馆');

-- System parameters: 6 to 14 call-service phrases; 29 = 0, the guest menus use the standard
-- class tree (set it to 1 to switch them to the custom tree below).
INSERT INTO KVB_SysSet (iSysParmID, cSysValue) VALUES
  (6,  '请帮我加水'),
  (7,  '请加一套餐具'),
  (8,  '请帮我们结账'),
  (9,  '请催一下菜'),
  (10, '请帮我打包'),
  (11, '请送些纸巾'),
  (12, '请换一下骨碟'),
  (13, '我要开发票'),
  (14, '请服务员过来一下'),
  (29, '0');

-- ---------------------------------------------------------------- areas and tables

INSERT INTO KVB_Area (cAreaID, cName) VALUES
  ('01', '大厅'),
  ('02', '包厢'),
  ('03', '露台花园'),
  ('04', '二楼雅座');

-- iCurrStateFlg: 1 free, 2 being cleaned, 3 in use, 4 booked, 5 paying. Every area has every
-- state. T01 belongs to an area that does not exist (its area name reads empty).
INSERT INTO KVB_Point (cPointID, cCode, cName, iCurrStateFlg, cAreaID) VALUES
  ('P001', 'A01', '大厅01', 1, '01'),
  ('P002', 'A02', '大厅02', 3, '01'),
  ('P003', 'A03', '大厅03', 3, '01'),
  ('P004', 'A04', '大厅04', 1, '01'),
  ('P005', 'A05', '大厅05', 2, '01'),
  ('P006', 'A06', '大厅06', 1, '01'),
  ('P007', 'A07', '大厅07', 4, '01'),
  ('P008', 'A08', '大厅08', 5, '01'),
  ('P009', 'A09', '大厅09', 1, '01'),
  ('P010', 'A10', '大厅10', 3, '01'),
  ('P011', 'A11', '大厅11', 1, '01'),
  ('P012', 'A12', '大厅12', 1, '01'),
  ('P013', 'A13', '大厅13', 3, '01'),
  ('P014', 'A14', '大厅14', 1, '01'),
  ('P015', 'B01', '牡丹厅', 3, '02'),
  ('P016', 'B02', '芙蓉厅', 3, '02'),
  ('P017', 'B03', '荷花厅', 4, '02'),
  ('P018', 'B04', '兰花厅', 1, '02'),
  ('P019', 'B05', '梅花厅', 5, '02'),
  ('P020', 'B06', '菊花厅', 4, '02'),
  ('P021', 'B07', '桂花厅', 2, '02'),
  ('P022', 'B08', '海棠厅', 1, '02'),
  ('P023', 'B09', '紫薇厅', 1, '02'),
  ('P024', 'B10', '茉莉厅', 3, '02'),
  ('P025', 'C01', '露台01', 1, '03'),
  ('P026', 'C02', '露台02', 1, '03'),
  ('P027', 'C03', '露台03', 3, '03'),
  ('P028', 'C04', '露台04', 2, '03'),
  ('P029', 'C05', '露台05', 4, '03'),
  ('P030', 'C06', '露台06', 5, '03'),
  ('P031', 'C07', '露台07', 1, '03'),
  ('P032', 'C08', '露台08', 1, '03'),
  ('P033', 'D01', '雅座01', 1, '04'),
  ('P034', 'D02', '雅座02', 3, '04'),
  ('P035', 'D03', '雅座03', 2, '04'),
  ('P036', 'D04', '雅座04', 1, '04'),
  ('P037', 'D05', '雅座05', 4, '04'),
  ('P038', 'D06', '雅座06', 5, '04'),
  ('P039', 'D07', '雅座07', 1, '04'),
  ('P040', 'D08', '雅座08', 3, '04'),
  ('P041', 'T01', '外卖台', 1, '99');

-- Consumption areas of the table picker (types 2 and 3 are listed, type 1 is not).
INSERT INTO Filter (cName, cWhere, iType) VALUES
  ('一楼消费区', '(cAreaID=''01'' OR cAreaID=''03'')', 2),
  ('包厢雅座区', '(cAreaID=''02'' OR cAreaID=''04'')', 3),
  ('全部客位', '(1=1)', 1),
  ('外卖', '(cAreaID=''99'')', 3);

-- ---------------------------------------------------------------- dish classes

INSERT INTO KVB_ItemClass (cItemClasID, cCode, cName, iLevel, cPItemClasID) VALUES
  ('C10',   '10',   '热菜',     1, ''),
  ('C1001', '1001', '招牌菜',   2, 'C10'),
  ('C1002', '1002', '江南小炒', 2, 'C10'),
  ('C1003', '1003', '海鲜水产', 2, 'C10'),
  ('C1004', '1004', '煲仔砂锅', 2, 'C10'),
  ('C20',   '20',   '凉菜卤味', 1, ''),
  ('C2001', '2001', '冷盘',     2, 'C20'),
  ('C2002', '2002', '卤味',     2, 'C20'),
  ('C30',   '30',   '汤羹',     1, ''),
  ('C3001', '3001', '汤品',     2, 'C30'),
  ('C40',   '40',   '主食点心', 1, ''),
  ('C4001', '4001', '主食',     2, 'C40'),
  ('C4002', '4002', '点心',     2, 'C40'),
  ('C50',   '50',   '酒水饮料', 1, ''),
  ('C5001', '5001', '酒类',     2, 'C50'),
  ('C5002', '5002', '饮料茶水', 2, 'C50'),
  ('C60',   '60',   '套餐',     1, ''),
  ('C6001', '6001', '商务套餐', 2, 'C60'),
  ('C6002', '6002', '宴会套餐', 2, 'C60');

-- ---------------------------------------------------------------- dishes

INSERT INTO KVB_Item (cItemID, cCode, cName, cKeyWD, cUnitName, cItemClasID, mStdPr, cDesp) VALUES
  -- 招牌菜
  ('I0001', '100101', '东坡肉',       'DPR',    '份', 'C1001', 58,  '慢火焖足三小时，肥而不腻，入口即化'),
  ('I0002', '100102', '西湖醋鱼',     'XHCY',   '条', 'C1001', 68,  '鲜活草鱼现杀，酸甜适口的杭帮名菜'),
  ('I0003', '100103', '龙井虾仁',     'LJXR',   '份', 'C1001', 88,  '明前龙井配手剥河虾仁，清香鲜嫩'),
  ('I0004', '100104', '叫花鸡',       'JHJ',    '只', 'C1001', 98,  '荷叶包裹泥烤，需提前两小时预订'),
  ('I0005', '100105', '松鼠桂鱼',     'SSGY',   '条', 'C1001', 128, '造型如松鼠，外酥里嫩，酸甜汁浓'),
  ('I0006', '100106', '蟹粉狮子头',   'XFSZT',  '份', 'C1001', 48,  '手工斩肉，蟹粉提鲜，一份两只'),
  ('I0007', '100107', '无锡酱排骨',   'WXJPG',  '份', 'C1001', 52,  '酱汁浓郁，甜咸适中'),
  ('I0008', '100108', '清蒸鲥鱼',     'QZSY',   '条', 'C1001', 268, '长江鲥鱼带鳞清蒸，时令限供'),
  ('I0009', '100109', '响油鳝糊',     'XYSH',   '份', 'C1001', 68,  '热油浇淋，鳝丝滑嫩，胡椒提香'),
  ('I0010', '100110', '糖醋小排',     'TCXP',   '份', 'C1001', 42,  '外焦里嫩，糖醋汁红亮'),
  -- 江南小炒
  ('I0011', '100201', '宫保鸡丁',     'GBJD',   '份', 'C1002', 32,  '花生酥脆，鸡丁嫩滑，微辣回甜'),
  ('I0012', '100202', '鱼香肉丝',     'YXRS',   '份', 'C1002', 28,  '咸甜酸辣兼备，下饭首选'),
  ('I0013', '100203', '回锅肉',       'HGR',    '份', 'C1002', 32,  '二刀肉配蒜苗，香辣浓郁'),
  ('I0014', '100204', '糖醋里脊',     'TCLJ',   '份', 'C1002', 36,  '外酥里嫩，孩子们的最爱'),
  ('I0015', '100205', '红烧肉',       'HSR',    '份', 'C1002', 48,  '本帮浓油赤酱，肥瘦相间'),
  ('I0016', '100206', '清炒虾仁',     'QCXR',   '份', 'C1002', 68,  '河虾仁清炒，鲜嫩弹牙'),
  ('I0017', '100207', '蒜蓉西兰花',   'SRXLH',  '份', 'C1002', 22,  '爽脆清香'),
  ('I0018', '100208', '清炒时蔬',     'QCSS',   '份', 'C1002', 18,  '当日新鲜蔬菜，清炒保留原味'),
  ('I0019', '100209', '干煸四季豆',   'GBSJD',  '份', 'C1002', 24,  '干香入味'),
  ('I0020', '100210', '地三鲜',       'DSX',    '份', 'C1002', 22,  '茄子、土豆、青椒，家常味道'),
  ('I0021', '100211', '农家小炒肉',   'NJXCR',  '份', 'C1002', 36,  '土猪肉配螺丝椒，香辣过瘾'),
  ('I0022', '100212', '京酱肉丝',     'JJRS',   '份', 'C1002', 32,  '配豆皮与葱丝卷食'),
  ('I0023', '100213', '麻婆豆腐',     'MPDF',   '份', 'C1002', 18,  '麻辣鲜香烫'),
  ('I0024', '100214', '水煮牛肉',     'SZNR',   '份', 'C1002', 46,  '牛肉滑嫩，麻辣浓香'),
  ('I0025', '100215', '酸辣土豆丝',   'SLTDS',  '份', 'C1002', 16,  '爽脆酸辣'),
  ('I0026', '100216', '鱼香茄子',     'YXQZ',   '份', 'C1002', 26,  '茄子软糯，鱼香浓郁'),
  -- 海鲜水产
  ('I0027', '100301', '清蒸鲈鱼',     'QZLY',   '条', 'C1003', 78,  '鲜活鲈鱼，按条计价'),
  ('I0028', '100302', '白灼基围虾',   'BZJWX',  '份', 'C1003', 98,  '鲜活基围虾白灼，蘸汁食用'),
  ('I0029', '100303', '葱姜炒蟹',     'CJCX',   '份', 'C1003', 128, '青蟹现炒，可选做法'),
  ('I0030', '100304', '蒜蓉粉丝扇贝', 'SRFSSB', '只', 'C1003', 12,  '每日限量供应'),
  ('I0031', '100305', '椒盐皮皮虾',   'JYPPX',  '份', 'C1003', 88,  '椒盐干香'),
  ('I0032', '100306', '香辣小龙虾',   'XLXLX',  '斤', 'C1003', 108, '盱眙小龙虾，多种口味'),
  ('I0033', '100307', '油爆河虾',     'YBHX',   '份', 'C1003', 78,  '本季暂停供应'),
  ('I0034', '100308', '剁椒鱼头',     'DJYT',   '份', 'C1003', 68,  '千岛湖鱼头，剁椒鲜辣'),
  ('I0035', '100309', '酸菜鱼',       'SCY',    '份', 'C1003', 58,  '黑鱼片配老坛酸菜'),
  ('I0036', '100310', '干烧大黄鱼',   'GSDHY',  '条', 'C1003', 98,  '东海大黄鱼，按条计价'),
  ('I0037', '100311', '避风塘炒蟹',   'BFTCX',  '份', 'C1003', 128, '蒜香酥脆'),
  ('I0038', '100312', '清蒸大闸蟹',   'QZDZX',  '只', 'C1003', 68,  '阳澄湖大闸蟹，秋季限量'),
  -- 煲仔砂锅
  ('I0039', '100401', '啫啫鸡煲',     'ZZJB',   '份', 'C1004', 58,  '砂锅焗制，滋滋作响'),
  ('I0040', '100402', '腐乳肉煲',     'FRRB',   '份', 'C1004', 48,  '红腐乳焖五花肉'),
  ('I0041', '100403', '砂锅豆腐',     'SGDF',   '份', 'C1004', 28,  '老豆腐慢炖入味'),
  ('I0042', '100404', '鱼头豆腐煲',   'YTDFB',  '份', 'C1004', 58,  '汤色奶白，鲜美浓郁'),
  ('I0043', '100405', '咸肉菜饭煲',   'XRCFB',  '份', 'C1004', 38,  '咸肉青菜焖饭，锅巴焦香'),
  ('I0044', '100406', '萝卜牛腩煲',   'LBNNB',  '份', 'C1004', 62,  '牛腩软烂，萝卜吸足汤汁'),
  ('I0045', '100407', '黄焖鸡',       'HMJ',    '份', 'C1004', 42,  '香菇土豆焖鸡'),
  ('I0046', '100408', '啤酒鸭',       'PJY',    '份', 'C1004', 52,  '啤酒焖制，鸭肉酥烂'),
  -- 冷盘
  ('I0047', '200101', '拍黄瓜',       'PHG',    '份', 'C2001', 12,  '蒜香爽口'),
  ('I0048', '200102', '凉拌木耳',     'LBME',   '份', 'C2001', 16,  '东北黑木耳，酸辣开胃'),
  ('I0049', '200103', '糖醋萝卜',     'TCLB',   '份', 'C2001', 12,  '酸甜脆爽'),
  ('I0050', '200104', '皮蛋豆腐',     'PDDF',   '份', 'C2001', 16,  '嫩豆腐配松花蛋'),
  ('I0051', '200105', '口水鸡',       'KSJ',    '份', 'C2001', 32,  '红油麻辣，鸡肉滑嫩'),
  ('I0052', '200106', '夫妻肺片',     'FQFP',   '份', 'C2001', 36,  '川味经典凉菜'),
  ('I0053', '200107', '绍兴醉鸡',     'SXZJ',   '份', 'C2001', 38,  '花雕酒浸制，酒香浓郁'),
  ('I0054', '200108', '桂花糖藕',     'GHTO',   '份', 'C2001', 22,  '糯米灌藕，桂花蜜香'),
  ('I0055', '200109', '葱油海蜇',     'CYHZ',   '份', 'C2001', 28,  '海蜇头爽脆'),
  ('I0056', '200110', '蒜泥白肉',     'SNBR',   '份', 'C2001', 28,  '薄切五花，蒜泥红油'),
  -- 卤味
  ('I0057', '200201', '卤牛肉',       'LNR',    '份', 'C2002', 38,  '秘制卤汁，切片装盘'),
  ('I0058', '200202', '卤猪耳',       'LZE',    '份', 'C2002', 26,  '脆嫩有嚼劲'),
  ('I0059', '200203', '卤鸭掌',       'LYZ',    '份', 'C2002', 28,  '软糯入味'),
  ('I0060', '200204', '卤鸡翅',       'LJC',    '份', 'C2002', 24,  '咸香适口'),
  ('I0061', '200205', '杭州酱鸭',     'HZJY',   '份', 'C2002', 36,  '冬季酱制，咸鲜带甜'),
  ('I0062', '200206', '卤味拼盘',     'LWPP',   '份', 'C2002', 58,  '五种卤味拼装，每日限量'),
  -- 汤品
  ('I0063', '300101', '腌笃鲜',       'YDX',    '锅', 'C3001', 58,  '春笋、咸肉、鲜肉同炖，春季时令'),
  ('I0064', '300102', '西湖牛肉羹',   'XHNRG',  '份', 'C3001', 32,  '牛肉末蛋清羹，清淡爽滑'),
  ('I0065', '300103', '番茄蛋汤',     'FQDT',   '份', 'C3001', 16,  '家常汤品'),
  ('I0066', '300104', '老鸭汤',       'LYT',    '锅', 'C3001', 68,  '三年老鸭配笋干慢炖'),
  ('I0067', '300105', '鲫鱼豆腐汤',   'JYDFT',  '份', 'C3001', 38,  '汤白味鲜'),
  ('I0068', '300106', '酸辣汤',       'SLT',    '份', 'C3001', 18,  '开胃暖身'),
  ('I0069', '300107', '玉米排骨汤',   'YMPGT',  '份', 'C3001', 42,  '清甜滋补'),
  ('I0070', '300108', '例汤',         'LT',     '位', 'C3001', 8,   '每日例汤，一人一位'),
  -- 主食
  ('I0071', '400101', '米饭',         'MF',     '碗', 'C4001', 2,   '东北五常大米'),
  ('I0072', '400102', '米饭',         'MF',     '桶', 'C4001', 15,  '东北五常大米，一桶约六碗'),
  ('I0073', '400103', '扬州炒饭',     'YZCF',   '份', 'C4001', 22,  '粒粒分明，配料丰富'),
  ('I0074', '400104', '葱油拌面',     'CYBM',   '碗', 'C4001', 16,  '开洋葱油，香气扑鼻'),
  ('I0075', '400105', '片儿川',       'PEC',    '碗', 'C4001', 22,  '雪菜笋片肉片面，杭州老味道'),
  ('I0076', '400106', '阳春面',       'YCM',    '碗', 'C4001', 12,  '清汤细面，亦作长寿面'),
  ('I0077', '400107', '虾爆鳝面',     'XBSM',   '碗', 'C4001', 38,  '奎元馆风味'),
  ('I0078', '400108', '蛋炒饭',       'DCF',    '份', 'C4001', 16,  '金黄喷香'),
  ('I0079', '400109', '生煎包',       'SJB',    '份', 'C4001', 18,  '底脆汁多，一份六只'),
  ('I0080', '400110', '荠菜馄饨',     'JCHT',   '碗', 'C4001', 18,  '手工包制'),
  -- 点心
  ('I0081', '400201', '小笼包',       'XLB',    '笼', 'C4002', 28,  '皮薄汤多，一笼十只'),
  ('I0082', '400202', '小笼包',       'XLB',    '半笼', 'C4002', 15, '皮薄汤多，半笼五只'),
  ('I0083', '400203', '蟹粉小笼',     'XFXL',   '笼', 'C4002', 48,  '蟹粉入馅，每日限量'),
  ('I0084', '400204', '烧卖',         'SM',     '笼', 'C4002', 18,  '糯米烧卖'),
  ('I0085', '400205', '春卷',         'CJ',     '份', 'C4002', 16,  '荠菜肉馅，金黄酥脆'),
  ('I0086', '400206', '定胜糕',       'DSG',    '份', 'C4002', 16,  '米香软糯，寓意吉祥'),
  ('I0087', '400207', '青团',         'QT',     '个', 'C4002', 6,   '艾草豆沙馅，清明时令'),
  ('I0088', '400208', '酒酿圆子',     'JNYZ',   '碗', 'C4002', 16,  '甜酒酿配小圆子'),
  ('I0089', '400209', '南瓜饼',       'NGB',    '份', 'C4002', 18,  '香甜软糯'),
  ('I0090', '400210', '葱油饼',       'CYB',    '份', 'C4002', 12,  '外酥里软'),
  -- 酒类
  ('I0091', '500101', '青岛啤酒',     'QDPJ',   '瓶', 'C5001', 10,  '冰镇可选'),
  ('I0092', '500102', '青岛啤酒',     'QDPJ',   '打', 'C5001', 110, '一打十二瓶'),
  ('I0093', '500103', '雪花纯生',     'XHCS',   '瓶', 'C5001', 12,  ''),
  ('I0094', '500104', '五年陈花雕',   'WNCHD',  '瓶', 'C5001', 88,  '绍兴黄酒，可温'),
  ('I0095', '500105', '五年陈花雕',   'WNCHD',  '壶', 'C5001', 30,  '绍兴黄酒，一壶半斤'),
  ('I0096', '500106', '古越龙山',     'GYLS',   '瓶', 'C5001', 128, '十年陈酿'),
  ('I0097', '500107', '女儿红',       'NEH',    '坛', 'C5001', 268, '宴席佳酿'),
  ('I0098', '500108', '张裕干红',     'ZYGH',   '瓶', 'C5001', 168, ''),
  ('I0099', '500109', '长城干白',     'CCGB',   '瓶', 'C5001', 158, ''),
  ('I0100', '500110', '贵州茅台',     'GZMT',   '瓶', 'C5001', 1899, '飞天53度，价格以当日为准'),
  -- 饮料茶水
  ('I0101', '500201', '可乐',         'KL',     '罐', 'C5002', 6,   ''),
  ('I0102', '500202', '雪碧',         'XB',     '罐', 'C5002', 6,   ''),
  ('I0103', '500203', '鲜榨橙汁',     'XZCZ',   '杯', 'C5002', 18,  '现榨无添加'),
  ('I0104', '500204', '鲜榨橙汁',     'XZCZ',   '扎', 'C5002', 58,  '现榨无添加，一扎约四杯'),
  ('I0105', '500205', '西瓜汁',       'XGZ',    '扎', 'C5002', 38,  '夏日鲜榨'),
  ('I0106', '500206', '酸梅汤',       'SMT',    '扎', 'C5002', 28,  '古法熬制，冰爽解腻'),
  ('I0107', '500207', '西湖龙井',     'XHLJ',   '壶', 'C5002', 48,  '明前龙井'),
  ('I0108', '500208', '碧螺春',       'BLC',    '壶', 'C5002', 58,  '洞庭东山碧螺春'),
  ('I0109', '500209', '菊花茶',       'JHC',    '壶', 'C5002', 28,  '杭白菊'),
  ('I0110', '500210', '矿泉水',       'KQS',    '瓶', 'C5002', 4,   ''),
  ('I0111', '500211', '椰汁',         'YZ',     '瓶', 'C5002', 8,   ''),
  ('I0112', '500212', '王老吉',       'WLJ',    '罐', 'C5002', 6,   ''),
  -- 商务套餐
  ('I0113', '600101', '商务套餐A',    'SWTCA',  '份', 'C6001', 58,  '一荤一素一汤配米饭，主菜可换'),
  ('I0114', '600102', '商务套餐B',    'SWTCB',  '份', 'C6001', 68,  '川味商务套餐'),
  ('I0115', '600103', '双人套餐',     'SRTC',   '份', 'C6001', 168, '两位用餐，含招牌菜与点心'),
  ('I0116', '600104', '儿童套餐',     'ETTC',   '份', 'C6001', 38,  '少油少盐，营养均衡'),
  -- 宴会套餐
  ('I0117', '600201', '四人精选套餐', 'SRJXTC', '份', 'C6002', 398, '四位用餐，杭帮名菜精选'),
  ('I0118', '600202', '家宴套餐',     'JYTC',   '桌', 'C6002', 1288, '十人一桌，请至前台预订'),
  ('I0119', '600203', '寿宴套餐',     'SYTC',   '桌', 'C6002', 1688, '十人一桌，含长寿面，请至前台预订');

-- A temporary dish the server created during the day: no picture, no flags but its own.
INSERT INTO KVB_Item (cItemID, cCode, cName, cKeyWD, cUnitName, cItemClasID, mStdPr, iTempItemFlg, cDesp) VALUES
  ('I0120', 'T0001', '时令野菜', 'SLYC', '份', 'C1002', 28, 1, '当日采购的时令野菜');

-- The current price starts at the standard price.
UPDATE KVB_Item SET mCurPr = mStdPr;

-- Flags.
UPDATE KVB_Item SET iNewFlg = 1    WHERE cItemID IN ('I0009', 'I0035', 'I0039', 'I0054', 'I0083', 'I0086', 'I0105', 'I0117');
UPDATE KVB_Item SET iRecmdFlg = 1  WHERE cItemID IN ('I0001', 'I0002', 'I0003', 'I0005', 'I0006', 'I0063', 'I0081', 'I0107', 'I0113');
UPDATE KVB_Item SET iPromPrFlg = 1 WHERE cItemID IN ('I0011', 'I0012', 'I0073', 'I0091', 'I0101', 'I0115');
-- 时价: seasonal and market-priced dishes
UPDATE KVB_Item SET iCurPrFlg = 1  WHERE cItemID IN ('I0008', 'I0027', 'I0028', 'I0029', 'I0032', 'I0036', 'I0038', 'I0100');
UPDATE KVB_Item SET iSelloutFlg = 1 WHERE cItemID IN ('I0004', 'I0063', 'I0087');
UPDATE KVB_Item SET iStopFlg = 1   WHERE cItemID IN ('I0033');
-- sale-limited: remaining quantities; 蟹粉小笼 has none left (NULL reads as sold out)
UPDATE KVB_Item SET iSaleLimitFlg = 1, mCurrSaleQty = 20 WHERE cItemID = 'I0030';
UPDATE KVB_Item SET iSaleLimitFlg = 1, mCurrSaleQty = 8  WHERE cItemID = 'I0038';
UPDATE KVB_Item SET iSaleLimitFlg = 1, mCurrSaleQty = 5  WHERE cItemID = 'I0062';
UPDATE KVB_Item SET iSaleLimitFlg = 1, mCurrSaleQty = NULL WHERE cItemID = 'I0083';
-- set meals; the two banquets are refused by the terminal (iSetMealPrType 1)
UPDATE KVB_Item SET iSetMealFlg = 1 WHERE cItemClasID IN ('C6001', 'C6002');
UPDATE KVB_Item SET iSetMealPrType = 1 WHERE cItemID IN ('I0118', 'I0119');
UPDATE KVB_Item SET EditOptQtyFlg = 1 WHERE cItemID IN ('I0113', 'I0117');
-- half portions in the custom add-dishes mode
UPDATE KVB_Item SET iEnableHalf = 1 WHERE cItemClasID IN ('C1002', 'C1004') AND iTempItemFlg = 0;
UPDATE KVB_Item SET iEnableHalf = 1 WHERE cItemID IN ('I0001', 'I0006', 'I0010', 'I0057', 'I0062');

-- Unit groups: every unit is a dish row of its own; the main unit is listed first.
UPDATE KVB_Item SET cGroupID = 'G01', iMainItemFlg = 1 WHERE cItemID = 'I0071';
UPDATE KVB_Item SET cGroupID = 'G01', iMainItemFlg = 0 WHERE cItemID = 'I0072';
UPDATE KVB_Item SET cGroupID = 'G02', iMainItemFlg = 1 WHERE cItemID = 'I0081';
UPDATE KVB_Item SET cGroupID = 'G02', iMainItemFlg = 0 WHERE cItemID = 'I0082';
UPDATE KVB_Item SET cGroupID = 'G03', iMainItemFlg = 1 WHERE cItemID = 'I0091';
UPDATE KVB_Item SET cGroupID = 'G03', iMainItemFlg = 0 WHERE cItemID = 'I0092';
UPDATE KVB_Item SET cGroupID = 'G04', iMainItemFlg = 1 WHERE cItemID = 'I0094';
UPDATE KVB_Item SET cGroupID = 'G04', iMainItemFlg = 0 WHERE cItemID = 'I0095';
UPDATE KVB_Item SET cGroupID = 'G05', iMainItemFlg = 1 WHERE cItemID = 'I0103';
UPDATE KVB_Item SET cGroupID = 'G05', iMainItemFlg = 0 WHERE cItemID = 'I0104';

-- One picture row per dish except the temporary one; the build fills in the pictures.
INSERT INTO KVB_ItemPic (cItemID) SELECT cItemID FROM KVB_Item WHERE iTempItemFlg = 0 ORDER BY rowid;

-- ---------------------------------------------------------------- custom class trees

-- Guest menus' custom tree (KVB_SysSet 29 = 1).
INSERT INTO KVB_ItemClass_Custom (cItemClasID, cCode, cName, iLevel, cPItemClasID, iOrder) VALUES
  ('CC1',   '1',  '人气推荐', 1, '',    1),
  ('CC101', '11', '主厨推荐', 2, 'CC1', 1),
  ('CC102', '12', '新品尝鲜', 2, 'CC1', 2),
  ('CC2',   '2',  '家常美味', 1, '',    2),
  ('CC201', '21', '热菜',     2, 'CC2', 1),
  ('CC202', '22', '凉菜卤味', 2, 'CC2', 2),
  ('CC203', '23', '汤羹主食', 2, 'CC2', 3),
  ('CC3',   '3',  '饮品',     1, '',    3),
  ('CC301', '31', '酒水',     2, 'CC3', 1),
  ('CC302', '32', '茶饮果汁', 2, 'CC3', 2);

INSERT INTO KVB_ItemClass_Custom_Item (cItemClasID, cItemID, iOrder)
SELECT 'CC101', cItemID, ROW_NUMBER() OVER (ORDER BY rowid) FROM KVB_Item WHERE iRecmdFlg = 1 ORDER BY rowid;
INSERT INTO KVB_ItemClass_Custom_Item (cItemClasID, cItemID, iOrder)
SELECT 'CC102', cItemID, ROW_NUMBER() OVER (ORDER BY rowid) FROM KVB_Item WHERE iNewFlg = 1 ORDER BY rowid;
INSERT INTO KVB_ItemClass_Custom_Item (cItemClasID, cItemID, iOrder)
SELECT 'CC201', cItemID, ROW_NUMBER() OVER (ORDER BY rowid) FROM KVB_Item
WHERE cItemClasID IN ('C1001', 'C1002', 'C1003', 'C1004') AND iTempItemFlg = 0 ORDER BY rowid;
INSERT INTO KVB_ItemClass_Custom_Item (cItemClasID, cItemID, iOrder)
SELECT 'CC202', cItemID, ROW_NUMBER() OVER (ORDER BY rowid) FROM KVB_Item WHERE cItemClasID IN ('C2001', 'C2002') ORDER BY rowid;
INSERT INTO KVB_ItemClass_Custom_Item (cItemClasID, cItemID, iOrder)
SELECT 'CC203', cItemID, ROW_NUMBER() OVER (ORDER BY rowid) FROM KVB_Item WHERE cItemClasID IN ('C3001', 'C4001', 'C4002') ORDER BY rowid;
INSERT INTO KVB_ItemClass_Custom_Item (cItemClasID, cItemID, iOrder)
SELECT 'CC301', cItemID, ROW_NUMBER() OVER (ORDER BY rowid) FROM KVB_Item WHERE cItemClasID = 'C5001' ORDER BY rowid;
INSERT INTO KVB_ItemClass_Custom_Item (cItemClasID, cItemID, iOrder)
SELECT 'CC302', cItemID, ROW_NUMBER() OVER (ORDER BY rowid) FROM KVB_Item WHERE cItemClasID = 'C5002' ORDER BY rowid;

-- Custom add-dishes tree: one top row, its sub-classes in their own order. The sub-class ids
-- are the standard small-class ids, so the class panel filters ItemView and
-- PadItemView_Custom alike.
INSERT INTO KVB_PadItemClass_Custom (cItemClasID, cCode, cName, iLevel, cPItemClasID) VALUES
  ('PC0',   '00', '全部分类', 1, ''),
  ('C1001', '01', '招牌必点', 2, 'PC0'),
  ('C1003', '02', '生猛海鲜', 2, 'PC0'),
  ('C1002', '03', '家常小炒', 2, 'PC0'),
  ('C1004', '04', '煲仔砂锅', 2, 'PC0'),
  ('C2001', '05', '开胃冷盘', 2, 'PC0'),
  ('C2002', '06', '卤味',     2, 'PC0'),
  ('C3001', '07', '汤羹',     2, 'PC0'),
  ('C4001', '08', '主食',     2, 'PC0'),
  ('C4002', '09', '点心',     2, 'PC0'),
  ('C5001', '10', '酒水',     2, 'PC0'),
  ('C5002', '11', '饮料茶水', 2, 'PC0'),
  ('C6001', '12', '套餐',     2, 'PC0');

INSERT INTO KVB_PadItemClass_Custom_Item (cItemClasID, cItemID)
SELECT cItemClasID, cItemID FROM KVB_Item
WHERE iTempItemFlg = 0 AND cItemClasID IN (SELECT cItemClasID FROM KVB_PadItemClass_Custom WHERE iLevel = 2)
ORDER BY rowid;

-- ---------------------------------------------------------------- rankings

-- iType 4 = this week, 3 = this month.
INSERT INTO KVB_ItemRanking (cItemID, iType, mAllCount) VALUES
  ('I0001', 4, 86), ('I0081', 4, 74), ('I0002', 4, 61), ('I0011', 4, 55), ('I0003', 4, 48),
  ('I0091', 4, 47), ('I0015', 4, 39), ('I0073', 4, 33), ('I0107', 4, 28), ('I0113', 4, 21),
  ('I0001', 3, 352), ('I0081', 3, 301), ('I0091', 3, 288), ('I0002', 3, 240), ('I0006', 3, 213),
  ('I0011', 3, 198), ('I0071', 3, 187), ('I0005', 3, 152), ('I0035', 3, 131), ('I0115', 3, 96);

-- ---------------------------------------------------------------- set meals

-- Components name only their dish, quantity and added price; the rest is copied from the dish.
INSERT INTO SetMeal_Def (cSetMealDTID, cSetMealID, cItemID, mQty, mOptionAddPr, iAddPriRelateQtyFlg) VALUES
  -- 商务套餐A
  ('SD001', 'I0113', 'I0015', 1, 0, 0),
  ('SD002', 'I0113', 'I0018', 1, 0, 0),
  ('SD003', 'I0113', 'I0071', 1, 0, 0),
  ('SD004', 'I0113', 'I0070', 1, 0, 0),
  -- 商务套餐B
  ('SD005', 'I0114', 'I0024', 1, 0, 0),
  ('SD006', 'I0114', 'I0023', 1, 0, 0),
  ('SD007', 'I0114', 'I0071', 2, 0, 0),
  ('SD008', 'I0114', 'I0068', 1, 0, 0),
  -- 双人套餐
  ('SD009', 'I0115', 'I0005', 1, 0, 0),
  ('SD010', 'I0115', 'I0001', 1, 0, 0),
  ('SD011', 'I0115', 'I0017', 1, 0, 0),
  ('SD012', 'I0115', 'I0081', 1, 0, 0),
  ('SD013', 'I0115', 'I0071', 2, 0, 0),
  -- 儿童套餐
  ('SD014', 'I0116', 'I0010', 1, 0, 0),
  ('SD015', 'I0116', 'I0078', 1, 0, 0),
  ('SD016', 'I0116', 'I0089', 1, 0, 0),
  ('SD017', 'I0116', 'I0111', 1, 0, 0),
  -- 四人精选套餐
  ('SD018', 'I0117', 'I0002', 1, 0, 0),
  ('SD019', 'I0117', 'I0003', 1, 0, 0),
  ('SD020', 'I0117', 'I0006', 2, 0, 0),
  ('SD021', 'I0117', 'I0018', 1, 0, 0),
  ('SD022', 'I0117', 'I0064', 1, 0, 0),
  ('SD023', 'I0117', 'I0071', 4, 0, 0),
  -- 家宴套餐 (banquet)
  ('SD024', 'I0118', 'I0001', 1, 0, 0),
  ('SD025', 'I0118', 'I0005', 1, 0, 0),
  ('SD026', 'I0118', 'I0027', 1, 0, 0),
  ('SD027', 'I0118', 'I0006', 5, 0, 0),
  ('SD028', 'I0118', 'I0066', 1, 0, 0),
  ('SD029', 'I0118', 'I0053', 1, 0, 0),
  ('SD030', 'I0118', 'I0054', 1, 0, 0),
  ('SD031', 'I0118', 'I0081', 2, 0, 0),
  -- 寿宴套餐 (banquet)
  ('SD032', 'I0119', 'I0004', 1, 0, 0),
  ('SD033', 'I0119', 'I0003', 1, 0, 0),
  ('SD034', 'I0119', 'I0005', 1, 0, 0),
  ('SD035', 'I0119', 'I0066', 1, 0, 0),
  ('SD036', 'I0119', 'I0086', 2, 0, 0),
  ('SD037', 'I0119', 'I0076', 10, 0, 0);

INSERT INTO SetMeal_Opt (cSetMealDTID, cSetMealID, cItemID, mQty, mOptionAddPr, iAddPriRelateQtyFlg) VALUES
  ('SO001', 'I0113', 'I0101', 1, 6, 1),
  ('SO002', 'I0113', 'I0103', 1, 12, 1),
  ('SO003', 'I0113', 'I0079', 1, 10, 0),
  ('SO004', 'I0114', 'I0091', 1, 8, 1),
  ('SO005', 'I0115', 'I0104', 1, 48, 0),
  ('SO006', 'I0115', 'I0107', 1, 38, 0),
  ('SO007', 'I0117', 'I0094', 1, 68, 0),
  ('SO008', 'I0117', 'I0106', 1, 20, 1);

-- Replacements of default components.
INSERT INTO SetMeal_Rep (cSetMealDTID, cItemID, mQty, mOptionAddPr, iAddPriRelateQtyFlg) VALUES
  ('SD001', 'I0011', 1, 0, 0),
  ('SD001', 'I0014', 1, 5, 0),
  ('SD002', 'I0017', 1, 2, 0),
  ('SD004', 'I0065', 1, 6, 1),
  ('SD005', 'I0013', 1, 0, 0),
  ('SD009', 'I0002', 1, 0, 0),
  ('SD012', 'I0084', 1, 0, 0),
  ('SD015', 'I0073', 1, 4, 0),
  ('SD017', 'I0101', 1, 0, 0),
  ('SD019', 'I0016', 1, 0, 0),
  ('SD021', 'I0017', 1, 0, 0),
  ('SD021', 'I0020', 1, 2, 0);

UPDATE SetMeal_Def SET
  cCode = (SELECT i.cCode FROM KVB_Item i WHERE i.cItemID = SetMeal_Def.cItemID),
  cName = (SELECT i.cName FROM KVB_Item i WHERE i.cItemID = SetMeal_Def.cItemID),
  cUnitName = (SELECT i.cUnitName FROM KVB_Item i WHERE i.cItemID = SetMeal_Def.cItemID),
  cDesp = (SELECT i.cDesp FROM KVB_Item i WHERE i.cItemID = SetMeal_Def.cItemID),
  mStdPr = (SELECT i.mStdPr FROM KVB_Item i WHERE i.cItemID = SetMeal_Def.cItemID),
  cItemClasID = (SELECT i.cItemClasID FROM KVB_Item i WHERE i.cItemID = SetMeal_Def.cItemID),
  cItemClasName = (SELECT c.cName FROM KVB_Item i JOIN KVB_ItemClass c ON c.cItemClasID = i.cItemClasID WHERE i.cItemID = SetMeal_Def.cItemID),
  iRepCount = (SELECT COUNT(*) FROM SetMeal_Rep r WHERE r.cSetMealDTID = SetMeal_Def.cSetMealDTID);

UPDATE SetMeal_Opt SET
  cCode = (SELECT i.cCode FROM KVB_Item i WHERE i.cItemID = SetMeal_Opt.cItemID),
  cName = (SELECT i.cName FROM KVB_Item i WHERE i.cItemID = SetMeal_Opt.cItemID),
  cUnitName = (SELECT i.cUnitName FROM KVB_Item i WHERE i.cItemID = SetMeal_Opt.cItemID),
  cDesp = (SELECT i.cDesp FROM KVB_Item i WHERE i.cItemID = SetMeal_Opt.cItemID),
  mStdPr = (SELECT i.mStdPr FROM KVB_Item i WHERE i.cItemID = SetMeal_Opt.cItemID),
  cItemClasID = (SELECT i.cItemClasID FROM KVB_Item i WHERE i.cItemID = SetMeal_Opt.cItemID),
  cItemClasName = (SELECT c.cName FROM KVB_Item i JOIN KVB_ItemClass c ON c.cItemClasID = i.cItemClasID WHERE i.cItemID = SetMeal_Opt.cItemID);

UPDATE SetMeal_Rep SET
  cCode = (SELECT i.cCode FROM KVB_Item i WHERE i.cItemID = SetMeal_Rep.cItemID),
  cName = (SELECT i.cName FROM KVB_Item i WHERE i.cItemID = SetMeal_Rep.cItemID),
  cUnitName = (SELECT i.cUnitName FROM KVB_Item i WHERE i.cItemID = SetMeal_Rep.cItemID),
  cDesp = (SELECT i.cDesp FROM KVB_Item i WHERE i.cItemID = SetMeal_Rep.cItemID),
  mStdPr = (SELECT i.mStdPr FROM KVB_Item i WHERE i.cItemID = SetMeal_Rep.cItemID);

-- ---------------------------------------------------------------- making methods

INSERT INTO KVB_MOClass (cMOClasID, cName) VALUES
  ('MC01', '常用做法'),
  ('MC02', '加料'),
  ('MC03', '打包');

-- iChgMode 2: the fee counts (iRelateQtyFlg 1: per portion); 1: no fee shown; 0: free.
INSERT INTO KVB_MO (cMOID, cCode, cName, iItemMMFlg, cParentID, iChgMode, iRelateQtyFlg, mMakeFee) VALUES
  ('MO001', '001', '加辣',     0, 'MC01', 0, 0, 0),
  ('MO002', '002', '免辣',     0, 'MC01', 0, 0, 0),
  ('MO003', '003', '少油少盐', 0, 'MC01', 0, 0, 0),
  ('MO004', '004', '加蛋',     0, 'MC02', 2, 1, 3),
  ('MO005', '005', '加肉',     0, 'MC02', 2, 1, 8),
  ('MO006', '006', '加面',     0, 'MC02', 2, 0, 5),
  ('MO007', '007', '加芝士',   0, 'MC02', 1, 0, 6),
  ('MO008', '008', '打包盒',   0, 'MC03', 2, 1, 1),
  ('MO009', '009', '环保袋',   0, 'MC03', 2, 0, 2),
  -- 清蒸鲈鱼
  ('MO101', '101', '清蒸',     1, 'I0027', 0, 0, 0),
  ('MO102', '102', '红烧',     1, 'I0027', 2, 0, 10),
  ('MO103', '103', '糖醋',     1, 'I0027', 2, 0, 10),
  ('MO104', '104', '豉汁蒸',   1, 'I0027', 2, 0, 8),
  -- 葱姜炒蟹
  ('MO105', '105', '葱姜炒',   1, 'I0029', 0, 0, 0),
  ('MO106', '106', '香辣炒',   1, 'I0029', 2, 0, 5),
  ('MO107', '107', '避风塘',   1, 'I0029', 2, 0, 10),
  -- 香辣小龙虾
  ('MO108', '108', '十三香',   1, 'I0032', 0, 0, 0),
  ('MO109', '109', '蒜蓉',     1, 'I0032', 0, 0, 0),
  ('MO110', '110', '麻辣',     1, 'I0032', 0, 0, 0),
  ('MO111', '111', '冰镇',     1, 'I0032', 2, 1, 10),
  -- 白灼基围虾
  ('MO112', '112', '白灼',     1, 'I0028', 0, 0, 0),
  ('MO113', '113', '椒盐',     1, 'I0028', 2, 0, 6),
  -- 水煮牛肉
  ('MO114', '114', '加豆芽',   1, 'I0024', 2, 1, 3),
  ('MO115', '115', '加宽粉',   1, 'I0024', 2, 1, 4),
  -- 鲜榨橙汁
  ('MO116', '116', '常温',     1, 'I0103', 0, 0, 0),
  ('MO117', '117', '加冰',     1, 'I0103', 0, 0, 0),
  ('MO118', '118', '温热',     1, 'I0103', 0, 0, 0),
  -- 五年陈花雕
  ('MO119', '119', '温酒',     1, 'I0094', 0, 0, 0),
  ('MO120', '120', '加话梅',   1, 'I0094', 2, 0, 5),
  -- 片儿川
  ('MO121', '121', '面硬一点', 1, 'I0075', 0, 0, 0),
  ('MO122', '122', '面软一点', 1, 'I0075', 0, 0, 0);

-- General methods offered with a dish (iType 20).
INSERT INTO KVC_CfgStore (iType, cCol1, cCol2) VALUES
  (20, 'I0011', 'MO001'),
  (20, 'I0011', 'MO002'),
  (20, 'I0024', 'MO001'),
  (20, 'I0073', 'MO004'),
  (20, 'I0074', 'MO004'),
  (20, 'I0074', 'MO005'),
  (20, 'I0075', 'MO004'),
  (20, 'I0075', 'MO005'),
  (20, 'I0076', 'MO004'),
  (20, 'I0076', 'MO005'),
  (20, 'I0076', 'MO006'),
  (20, 'I0027', 'MO008'),
  (20, 'I0032', 'MO008'),
  (20, 'I0032', 'MO009');

-- ---------------------------------------------------------------- tastes and requests

INSERT INTO KVB_RequestClass (cRequClasID, cCode, cName, iTRType, iSingleFlg) VALUES
  ('RC01', '01', '辣度',     1, 1),
  ('RC02', '02', '口味',     1, 0),
  ('RC03', '03', '忌口',     1, 0),
  ('RC04', '04', '上菜要求', 2, 1),
  ('RC05', '05', '其他要求', 2, 0);

INSERT INTO KVB_TasteRequest (cCode, cName, cRequClasID) VALUES
  ('0101', '不辣',       'RC01'),
  ('0102', '微辣',       'RC01'),
  ('0103', '中辣',       'RC01'),
  ('0104', '特辣',       'RC01'),
  ('0201', '少盐',       'RC02'),
  ('0202', '少油',       'RC02'),
  ('0203', '少糖',       'RC02'),
  ('0204', '多醋',       'RC02'),
  ('0205', '清淡',       'RC02'),
  ('0301', '不要香菜',   'RC03'),
  ('0302', '不要葱',     'RC03'),
  ('0303', '不要蒜',     'RC03'),
  ('0304', '不要味精',   'RC03'),
  ('0401', '先上',       'RC04'),
  ('0402', '后上',       'RC04'),
  ('0403', '加急',       'RC04'),
  ('0404', '慢上',       'RC04'),
  ('0501', '分盘',       'RC05'),
  ('0502', '打包',       'RC05'),
  ('0503', '多加餐具',   'RC05'),
  ('0504', '儿童餐具',   'RC05');

INSERT INTO KVB_ServeWay (cCode, cName) VALUES
  ('01', '即起'),
  ('02', '叫起'),
  ('03', '加急'),
  ('04', '打包带走'),
  ('05', '分餐上');

-- Whole-bill remarks: codes of equal length, since the order command joins them unseparated.
INSERT INTO KVB_FullBillRemark (cCode, cRemark) VALUES
  ('01', '生日宴请'),
  ('02', '商务宴请'),
  ('03', '有老人小孩'),
  ('04', '需要宝宝椅'),
  ('05', '请尽快上菜'),
  ('06', '用餐期间请勿打扰');

INSERT INTO KVB_CancelReason (cCode, cName) VALUES
  ('01', '客人退菜'),
  ('02', '点错菜品'),
  ('03', '上菜太慢'),
  ('04', '菜品质量问题'),
  ('05', '厨房沽清');
