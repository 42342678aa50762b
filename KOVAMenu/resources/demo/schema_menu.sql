-- KOVAMenu.db: the menu page design made by the server. Read-only for the terminal except
-- that the picture cache empties the picture columns and compacts the file.

-- '数据库版本号' = menu-design version, '当前显示模式' = display mode (0 designed pages,
-- 1 none, 2 template pages, other the waiter-style menu in guest mode).
CREATE TABLE KMK_ConfInfo (
  CName  TEXT,
  CValue TEXT
);

-- Designed pages: iType 0 corporation, 1 discount, 2 menu, 3 class pages. iPageOrder is the
-- page's position among the pages of its type in stored order. bgPic is 1024 x 748.
CREATE TABLE KMK_Page (
  cGuid         TEXT,
  iType         INTEGER,
  cItemClassId  TEXT,
  iPageOrder    INTEGER,
  bgPic         BLOB,
  bgPicComplete BLOB
);

-- Labels (iActionOrLabel non-zero) and hot spots (0) of a designed page.
-- cFontColor: six hex digits in the order blue, green, red.
CREATE TABLE KMK_ShapeInfo (
  cPageGuid      TEXT,
  iActionOrLabel INTEGER,
  iOpeType       INTEGER,
  iPosX          INTEGER,
  iPosY          INTEGER,
  iPosW          INTEGER,
  iPosH          INTEGER,
  cData          TEXT,
  cTouch         TEXT,
  iImgPosX       INTEGER,
  iImgPosY       INTEGER,
  iImgPosW       INTEGER,
  iImgPosH       INTEGER,
  iFontSize      INTEGER,
  cFontColor     TEXT,
  cDefault       TEXT
);

-- Touch images, written by the picture cache as "<cGuid>.png".
CREATE TABLE KMK_ImgLibrary (
  cGuid     TEXT,
  ImgLibPic BLOB
);

-- Template of a dish class; the first row of a class wins.
CREATE TABLE KMK_AT (
  cITEMCLASSID TEXT,
  TPID         TEXT
);

-- Page templates; the first row is the fallback. BgPic is never exported to files.
CREATE TABLE KMK_MenuTemplate (
  TPID  TEXT,
  BgPic BLOB
);

-- Elements of a template. A touch area (iActionOrLabel 0) with iOpeType 1 (small picture)
-- or 7 (big picture) is a picture slot; iMarkGroup ties the rows of one slot, from 1 up.
-- iFontColor holds colour text, six hex digits blue-green-red.
CREATE TABLE KMK_MenuTemplateInfo (
  TPID           TEXT,
  iActionOrLabel INTEGER,
  iOpeType       INTEGER,
  iPosX          INTEGER,
  iPosY          INTEGER,
  iPosW          INTEGER,
  iPosH          INTEGER,
  cTouch         TEXT,
  iImgPosX       INTEGER,
  iImgPosY       INTEGER,
  iImgPosW       INTEGER,
  iImgPosH       INTEGER,
  iFontSize      INTEGER,
  iFontColor     TEXT,
  iMarkGroup     INTEGER
);
