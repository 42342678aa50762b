-- Demo content of KOVAMenu.db: the menu page design of "云栖江南菜馆".
-- The build attaches the finished data file as "data", so that the dish pages are laid out
-- from the dish table: six dishes per page, every listed dish of every small class.
-- Pages are 1024 x 748; colours are six hex digits in the order blue, green, red.

INSERT INTO KMK_ConfInfo (CName, CValue) VALUES
  ('数据库版本号', '2'),
  ('当前显示模式', '0');

-- ---------------------------------------------------------------- image library

INSERT INTO KMK_ImgLibrary (cGuid) VALUES
  ('IMG_Ordered'),      -- ordered marker of the designed pages
  ('IMG_Class'),        -- class-pages button icon
  ('IMG_Video'),        -- dish video button icon
  ('IMG_TplOrdered');   -- ordered marker of the template pages

-- ---------------------------------------------------------------- pages

-- Stored order: corporation pages, discount pages, class pages, menu pages. iPageOrder is the
-- position among the pages of the same type; the class pages come before the menu pages so
-- that a class's first page of any type is its class page.
INSERT INTO KMK_Page (cGuid, iType, cItemClassId, iPageOrder) VALUES
  ('PG_CORP_01', 0, NULL, 0),
  ('PG_CORP_02', 0, NULL, 1),
  ('PG_DISC_01', 1, NULL, 0),
  ('PG_DISC_02', 1, NULL, 1);

INSERT INTO KMK_Page (cGuid, iType, cItemClassId, iPageOrder)
SELECT 'PG_CLS_' || cCode, 3, cItemClasID, ROW_NUMBER() OVER (ORDER BY cCode) - 1
FROM data.KVB_ItemClass WHERE iLevel = 1 ORDER BY cCode;

-- Dishes of the menu pages: k = the dish's place in its class (stopped and temporary dishes
-- are not on the menu).
CREATE TEMP TABLE dish_slot AS
SELECT i.cItemID AS cItemID, i.cItemClasID AS cls, c.cCode AS clsCode, c.cPItemClasID AS bigCls,
       ROW_NUMBER() OVER (PARTITION BY i.cItemClasID ORDER BY i.rowid) - 1 AS k
FROM data.KVB_Item i JOIN data.KVB_ItemClass c ON c.cItemClasID = i.cItemClasID
WHERE i.iTempItemFlg = 0 AND i.iStopFlg = 0;

CREATE TEMP TABLE menu_page (n INTEGER PRIMARY KEY, cGuid TEXT, cls TEXT, bigCls TEXT);
INSERT INTO menu_page (cGuid, cls, bigCls) VALUES ('PG_HOME', NULL, NULL);
INSERT INTO menu_page (cGuid, cls, bigCls)
SELECT 'PG_' || clsCode || '_' || (k / 6 + 1), cls, bigCls FROM dish_slot
GROUP BY clsCode, k / 6 ORDER BY clsCode, k / 6;

INSERT INTO KMK_Page (cGuid, iType, cItemClassId, iPageOrder)
SELECT cGuid, 2, cls, n - 1 FROM menu_page ORDER BY n;

-- Six dish places per page: three across, two down.
CREATE TEMP TABLE slot (s INTEGER, x INTEGER, y INTEGER);
INSERT INTO slot VALUES (0, 52, 130), (1, 372, 130), (2, 692, 130), (3, 52, 410), (4, 372, 410), (5, 692, 410);

-- ---------------------------------------------------------------- labels and hot spots

-- Dish pictures: the order toggle (iOpeType 1) over the picture, with the ordered marker in
-- its top right corner; name and price labels below it.
INSERT INTO KMK_ShapeInfo (cPageGuid, iActionOrLabel, iOpeType, iPosX, iPosY, iPosW, iPosH, cData, cTouch,
                           iImgPosX, iImgPosY, iImgPosW, iImgPosH, iFontSize, cFontColor, cDefault)
SELECT 'PG_' || d.clsCode || '_' || (d.k / 6 + 1), 0, 1, s.x, s.y, 280, 200, d.cItemID, 'IMG_Ordered',
       228, 6, 46, 46, 0, '', ''
FROM dish_slot d JOIN slot s ON s.s = d.k % 6 ORDER BY d.clsCode, d.k;

INSERT INTO KMK_ShapeInfo (cPageGuid, iActionOrLabel, iOpeType, iPosX, iPosY, iPosW, iPosH, cData, cTouch,
                           iImgPosX, iImgPosY, iImgPosW, iImgPosH, iFontSize, cFontColor, cDefault)
SELECT 'PG_' || d.clsCode || '_' || (d.k / 6 + 1), 1, 1, s.x, s.y + 204, 280, 30, d.cItemID, '',
       0, 0, 0, 0, 20, 'FFFFFF', ''
FROM dish_slot d JOIN slot s ON s.s = d.k % 6 ORDER BY d.clsCode, d.k;

INSERT INTO KMK_ShapeInfo (cPageGuid, iActionOrLabel, iOpeType, iPosX, iPosY, iPosW, iPosH, cData, cTouch,
                           iImgPosX, iImgPosY, iImgPosW, iImgPosH, iFontSize, cFontColor, cDefault)
SELECT 'PG_' || d.clsCode || '_' || (d.k / 6 + 1), 1, 0, s.x + 70, s.y + 236, 140, 26, d.cItemID, '',
       0, 0, 0, 0, 18, '00D7FF', ''
FROM dish_slot d JOIN slot s ON s.s = d.k % 6 ORDER BY d.clsCode, d.k;

-- Every dish page: the table name top right; home, class pages of its big class, my order and
-- back along the bottom.
INSERT INTO KMK_ShapeInfo (cPageGuid, iActionOrLabel, iOpeType, iPosX, iPosY, iPosW, iPosH, cData, cTouch,
                           iImgPosX, iImgPosY, iImgPosW, iImgPosH, iFontSize, cFontColor, cDefault)
SELECT cGuid, 1, 3, 810, 44, 180, 34, '', '', 0, 0, 0, 0, 18, 'FFFFFF', '' FROM menu_page WHERE n > 1
UNION ALL
SELECT cGuid, 0, 3, 40, 684, 120, 46, '', '', 0, 0, 0, 0, 0, '', '' FROM menu_page WHERE n > 1
UNION ALL
SELECT cGuid, 0, 2, 180, 684, 220, 46, bigCls, 'IMG_Class', 8, 7, 32, 32, 0, '', '' FROM menu_page WHERE n > 1
UNION ALL
SELECT cGuid, 0, 4, 704, 684, 140, 46, '', '', 0, 0, 0, 0, 0, '', '' FROM menu_page WHERE n > 1
UNION ALL
SELECT cGuid, 0, 5, 864, 684, 120, 46, '', '', 0, 0, 0, 0, 0, '', '' FROM menu_page WHERE n > 1;

-- The first signature page has a video of 东坡肉.
INSERT INTO KMK_ShapeInfo (cPageGuid, iActionOrLabel, iOpeType, iPosX, iPosY, iPosW, iPosH, cData, cTouch,
                           iImgPosX, iImgPosY, iImgPosW, iImgPosH, iFontSize, cFontColor, cDefault) VALUES
  ('PG_1001_1', 0, 8, 440, 684, 200, 46, 'I0001', 'IMG_Video', 8, 7, 32, 32, 0, '', '');

-- The home page (first menu page): a button per small class (class jump), a button per big
-- class (class pages), waiter login, my order, the table name and an inert strip (type 7).
CREATE TEMP TABLE small_class AS
SELECT cItemClasID, ROW_NUMBER() OVER (ORDER BY cCode) - 1 AS j FROM data.KVB_ItemClass WHERE iLevel = 2;
CREATE TEMP TABLE big_class AS
SELECT cItemClasID, ROW_NUMBER() OVER (ORDER BY cCode) - 1 AS j FROM data.KVB_ItemClass WHERE iLevel = 1;

INSERT INTO KMK_ShapeInfo (cPageGuid, iActionOrLabel, iOpeType, iPosX, iPosY, iPosW, iPosH, cData, cTouch,
                           iImgPosX, iImgPosY, iImgPosW, iImgPosH, iFontSize, cFontColor, cDefault)
SELECT 'PG_HOME', 0, 0, 92 + (j % 4) * 214, 184 + (j / 4) * 72, 196, 60, cItemClasID, '', 0, 0, 0, 0, 0, '', ''
FROM small_class ORDER BY j;

INSERT INTO KMK_ShapeInfo (cPageGuid, iActionOrLabel, iOpeType, iPosX, iPosY, iPosW, iPosH, cData, cTouch,
                           iImgPosX, iImgPosY, iImgPosW, iImgPosH, iFontSize, cFontColor, cDefault)
SELECT 'PG_HOME', 0, 2, 62 + j * 152, 500, 140, 56, cItemClasID, 'IMG_Class', 6, 12, 32, 32, 0, '', ''
FROM big_class ORDER BY j;

INSERT INTO KMK_ShapeInfo (cPageGuid, iActionOrLabel, iOpeType, iPosX, iPosY, iPosW, iPosH, cData, cTouch,
                           iImgPosX, iImgPosY, iImgPosW, iImgPosH, iFontSize, cFontColor, cDefault) VALUES
  ('PG_HOME', 1, 3, 810, 44, 180, 34, '', '', 0, 0, 0, 0, 18, 'FFFFFF', ''),
  ('PG_HOME', 0, 4, 704, 684, 140, 46, '', '', 0, 0, 0, 0, 0, '', ''),
  ('PG_HOME', 0, 6, 40, 684, 140, 46, '', '', 0, 0, 0, 0, 0, '', ''),
  ('PG_HOME', 0, 7, 200, 600, 624, 60, '', '', 0, 0, 0, 0, 0, '', '');

-- Class pages: a button per small class of the big class (class jump), home and back.
INSERT INTO KMK_ShapeInfo (cPageGuid, iActionOrLabel, iOpeType, iPosX, iPosY, iPosW, iPosH, cData, cTouch,
                           iImgPosX, iImgPosY, iImgPosW, iImgPosH, iFontSize, cFontColor, cDefault)
SELECT 'PG_CLS_' || b.cCode, 0, 0, 312, 170 + (ROW_NUMBER() OVER (PARTITION BY b.cItemClasID ORDER BY s.cCode) - 1) * 100,
       400, 76, s.cItemClasID, '', 0, 0, 0, 0, 0, '', ''
FROM data.KVB_ItemClass s JOIN data.KVB_ItemClass b ON b.cItemClasID = s.cPItemClasID
WHERE s.iLevel = 2 ORDER BY b.cCode, s.cCode;

INSERT INTO KMK_ShapeInfo (cPageGuid, iActionOrLabel, iOpeType, iPosX, iPosY, iPosW, iPosH, cData, cTouch,
                           iImgPosX, iImgPosY, iImgPosW, iImgPosH, iFontSize, cFontColor, cDefault)
SELECT cGuid, 0, 3, 40, 684, 120, 46, '', '', 0, 0, 0, 0, 0, '', '' FROM KMK_Page WHERE iType = 3
UNION ALL
SELECT cGuid, 0, 5, 864, 684, 120, 46, '', '', 0, 0, 0, 0, 0, '', '' FROM KMK_Page WHERE iType = 3
UNION ALL
SELECT cGuid, 1, 3, 810, 44, 180, 34, '', '', 0, 0, 0, 0, 18, 'FFFFFF', '' FROM KMK_Page WHERE iType = 3;

-- ---------------------------------------------------------------- templates

-- TP01: four big pictures (iOpeType 7) with name, price and description.
-- TP02: six small pictures (iOpeType 1) with name and price.
INSERT INTO KMK_MenuTemplate (TPID) VALUES ('TP01'), ('TP02');

CREATE TEMP TABLE tp_slot (tp TEXT, g INTEGER, x INTEGER, y INTEGER, w INTEGER, h INTEGER);
INSERT INTO tp_slot VALUES
  ('TP01', 1, 72, 60, 400, 240), ('TP01', 2, 552, 60, 400, 240),
  ('TP01', 3, 72, 400, 400, 240), ('TP01', 4, 552, 400, 400, 240),
  ('TP02', 1, 52, 70, 280, 190), ('TP02', 2, 372, 70, 280, 190), ('TP02', 3, 692, 70, 280, 190),
  ('TP02', 4, 52, 400, 280, 190), ('TP02', 5, 372, 400, 280, 190), ('TP02', 6, 692, 400, 280, 190);

-- Rows of one slot share iMarkGroup, counted from 1; the picture slot is also its touch area.
INSERT INTO KMK_MenuTemplateInfo (TPID, iActionOrLabel, iOpeType, iPosX, iPosY, iPosW, iPosH, cTouch,
                                  iImgPosX, iImgPosY, iImgPosW, iImgPosH, iFontSize, iFontColor, iMarkGroup)
SELECT tp, 0, CASE tp WHEN 'TP01' THEN 7 ELSE 1 END, x, y, w, h, 'IMG_TplOrdered', w - 50, 4, 44, 44, 0, '', g
FROM tp_slot
UNION ALL
SELECT tp, 1, 1, x, y + h + 6, w, 30, '', 0, 0, 0, 0, 20, 'FFFFFF', g FROM tp_slot
UNION ALL
SELECT tp, 1, 0, x, y + h + 36, w, 26, '', 0, 0, 0, 0, 18, '00D7FF', g FROM tp_slot
UNION ALL
SELECT tp, 1, 2, x, y + h + 64, w, 24, '', 0, 0, 0, 0, 14, 'E0E0E0', g FROM tp_slot WHERE tp = 'TP01'
ORDER BY 1, 15, 2, 3;

-- Template of each class; classes without a row fall back to TP01.
INSERT INTO KMK_AT (cITEMCLASSID, TPID) VALUES
  ('C1001', 'TP01'),
  ('C1003', 'TP01'),
  ('C2001', 'TP02'),
  ('C2002', 'TP02'),
  ('C4001', 'TP02'),
  ('C4002', 'TP02'),
  ('C5001', 'TP02'),
  ('C5002', 'TP02'),
  ('CC202', 'TP02'),
  ('CC301', 'TP02'),
  ('CC302', 'TP02');

DROP TABLE dish_slot;
DROP TABLE menu_page;
DROP TABLE slot;
DROP TABLE small_class;
DROP TABLE big_class;
DROP TABLE tp_slot;
