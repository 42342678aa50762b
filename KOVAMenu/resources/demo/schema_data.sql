-- KOVAData.db: menu data made by the point-of-sale server, the terminal's order book and
-- the reservation tables. Used for the initial file, the demo copy and the served copy.
-- Column types follow the name's type letter: c TEXT, i INTEGER, m REAL, b BLOB, dt TEXT.
-- No uniqueness constraints: the terminal inserts into several of these tables and a
-- server-made file carries none either; the shipped content keeps its keys unique itself.

-- Dishes. One row per dish and per unit; temporary dishes included (iTempItemFlg 1).
-- The temporary-dish insert names only 17 columns, so every other column has a default.
CREATE TABLE KVB_Item (
  cItemID        TEXT,
  cCode          TEXT,
  cName          TEXT,
  cKeyWD         TEXT,
  cUnitName      TEXT,
  cItemClasID    TEXT,
  mStdPr         REAL    DEFAULT 0,
  iSetMealFlg    INTEGER DEFAULT 0,
  iCurPrFlg      INTEGER DEFAULT 0,
  iPromPrFlg     INTEGER DEFAULT 0,
  iSaleLimitFlg  INTEGER DEFAULT 0,
  mCurrSaleQty   REAL,
  iNewFlg        INTEGER DEFAULT 0,
  iRecmdFlg      INTEGER DEFAULT 0,
  iSelloutFlg    INTEGER DEFAULT 0,
  iStopFlg       INTEGER DEFAULT 0,
  iTempItemFlg   INTEGER DEFAULT 0,
  cDesp          TEXT    DEFAULT '',
  iSetMealPrType INTEGER DEFAULT 0,
  mCurPr         REAL    DEFAULT 0,
  EditOptQtyFlg  INTEGER DEFAULT 0,
  iEnableHalf    INTEGER DEFAULT 0,
  cGroupID       TEXT,
  iMainItemFlg   INTEGER DEFAULT 1
);

-- Dish pictures: bPic1 small, bPic2 big.
CREATE TABLE KVB_ItemPic (
  cItemID TEXT,
  bPic1   BLOB,
  bPic2   BLOB
);

-- Standard class tree: level 1 big classes, level 2 small classes.
CREATE TABLE KVB_ItemClass (
  cItemClasID  TEXT,
  cCode        TEXT,
  cName        TEXT,
  iLevel       INTEGER,
  cPItemClasID TEXT
);

-- Custom class tree of the guest menus (used when KVB_SysSet row 29 holds 1).
CREATE TABLE KVB_ItemClass_Custom (
  cItemClasID  TEXT,
  cCode        TEXT,
  cName        TEXT,
  iLevel       INTEGER,
  cPItemClasID TEXT,
  iOrder       INTEGER
);

CREATE TABLE KVB_ItemClass_Custom_Item (
  cItemClasID TEXT,
  cItemID     TEXT,
  iOrder      INTEGER
);

-- Class tree of the custom add-dishes mode.
CREATE TABLE KVB_PadItemClass_Custom (
  cItemClasID  TEXT,
  cCode        TEXT,
  cName        TEXT,
  iLevel       INTEGER,
  cPItemClasID TEXT
);

CREATE TABLE KVB_PadItemClass_Custom_Item (
  cItemClasID TEXT,
  cItemID     TEXT
);

-- Rankings: iType 3 monthly, 4 weekly.
CREATE TABLE KVB_ItemRanking (
  cItemID   TEXT,
  iType     INTEGER,
  mAllCount REAL
);

-- Set meals: default components, optional components, replacements of a default component.
CREATE TABLE SetMeal_Def (
  cSetMealDTID        TEXT,
  cSetMealID          TEXT,
  cItemID             TEXT,
  cCode               TEXT,
  cName               TEXT,
  cUnitName           TEXT,
  cDesp               TEXT,
  mQty                REAL,
  mStdPr              REAL,
  cItemClasID         TEXT,
  cItemClasName       TEXT,
  mOptionAddPr        REAL    DEFAULT 0,
  iAddPriRelateQtyFlg INTEGER DEFAULT 0,
  iRepCount           INTEGER DEFAULT 0,
  bPic1               BLOB
);

CREATE TABLE SetMeal_Opt (
  cSetMealDTID        TEXT,
  cSetMealID          TEXT,
  cItemID             TEXT,
  cCode               TEXT,
  cName               TEXT,
  cUnitName           TEXT,
  cDesp               TEXT,
  mQty                REAL,
  mStdPr              REAL,
  cItemClasID         TEXT,
  cItemClasName       TEXT,
  mOptionAddPr        REAL    DEFAULT 0,
  iAddPriRelateQtyFlg INTEGER DEFAULT 0,
  bPic1               BLOB
);

CREATE TABLE SetMeal_Rep (
  cSetMealDTID        TEXT,
  cItemID             TEXT,
  cCode               TEXT,
  cName               TEXT,
  cUnitName           TEXT,
  cDesp               TEXT,
  mQty                REAL,
  mStdPr              REAL,
  mOptionAddPr        REAL    DEFAULT 0,
  iAddPriRelateQtyFlg INTEGER DEFAULT 0,
  bPic1               BLOB
);

-- Making methods: iItemMMFlg 1 = the dish's own (cParentID = dish id), 0 = general method of
-- a method class (cParentID = cMOClasID). iChgMode 2 = the fee counts.
CREATE TABLE KVB_MO (
  cMOID         TEXT,
  cCode         TEXT,
  cName         TEXT,
  iItemMMFlg    INTEGER,
  cParentID     TEXT,
  iChgMode      INTEGER DEFAULT 0,
  iRelateQtyFlg INTEGER DEFAULT 0,
  mMakeFee      REAL    DEFAULT 0
);

CREATE TABLE KVB_MOClass (
  cMOClasID TEXT,
  cName     TEXT
);

-- Configuration store: iType 20 links a dish (cCol1) to a general making method (cCol2).
CREATE TABLE KVC_CfgStore (
  iType INTEGER,
  cCol1 TEXT,
  cCol2 TEXT
);

-- Tastes and requests: iTRType 1 taste class, 2 request class.
CREATE TABLE KVB_RequestClass (
  cRequClasID TEXT,
  cCode       TEXT,
  cName       TEXT,
  iTRType     INTEGER,
  iSingleFlg  INTEGER DEFAULT 0
);

CREATE TABLE KVB_TasteRequest (
  cCode       TEXT,
  cName       TEXT,
  cRequClasID TEXT
);

CREATE TABLE KVB_ServeWay (
  cCode TEXT,
  cName TEXT
);

CREATE TABLE KVB_FullBillRemark (
  cCode   TEXT,
  cRemark TEXT
);

CREATE TABLE KVB_CancelReason (
  cCode TEXT,
  cName TEXT
);

-- Dining tables: iCurrStateFlg 1 free, 2 being cleaned, 3 in use, 4 booked, 5 paying.
CREATE TABLE KVB_Point (
  cPointID      TEXT,
  cCode         TEXT,
  cName         TEXT,
  iCurrStateFlg INTEGER,
  cAreaID       TEXT
);

CREATE TABLE KVB_Area (
  cAreaID TEXT,
  cName   TEXT
);

-- Consumption areas of the table picker (iType 2 or 3 are listed); cWhere is pasted into
-- the table query as it stands.
CREATE TABLE Filter (
  cName  TEXT,
  cWhere TEXT,
  iType  INTEGER
);

-- System parameters: 6 to 14 call-service phrases, 29 custom class tree switch.
CREATE TABLE KVB_SysSet (
  iSysParmID INTEGER,
  cSysValue  TEXT
);

CREATE TABLE systemSettings (
  cType  TEXT,
  iValue INTEGER
);

CREATE TABLE DBI_Corp (
  cCorpName TEXT
);

-- The terminal's order book.
CREATE TABLE KVB_Order (
  cOrderNO    TEXT,
  cPointCode  TEXT,
  cPointName  TEXT,
  iLockFlg    INTEGER DEFAULT 0
);

CREATE TABLE KVB_SOLDItem (
  cSOLDID           INTEGER,
  cOrderNO          TEXT,
  cItemID           TEXT,
  cCode             TEXT,
  cName             TEXT,
  cUnitName         TEXT,
  cItemClasID       TEXT,
  cItemClasName     TEXT,
  iSetMealFlg       INTEGER DEFAULT 0,
  iChangeFlg        INTEGER DEFAULT 0,
  cReplacedItemCode TEXT    DEFAULT '',
  cSetMealCode      TEXT    DEFAULT '',
  cSetMealDTID      TEXT    DEFAULT '',
  iSno              INTEGER,
  mStdPr            REAL,
  mQty              REAL,
  msQty             REAL    DEFAULT 0,
  mQty_1            REAL    DEFAULT 1,
  msQty_1           REAL    DEFAULT 0,
  cPointCode        TEXT
);

-- iType 0 taste, 1 request, 2 making method, 3 serve way, 4 whole-order remark (cSOLDID 0).
CREATE TABLE KVB_SOLDItemDetails (
  cSOLDDetailsID INTEGER,
  cSOLDID        INTEGER,
  iType          INTEGER,
  cCode          TEXT,
  cName          TEXT,
  cID            TEXT
);

-- Reservations of the online channels (iType 0, 1, 2, 3) and the dishes of the one being handled.
CREATE TABLE Online_RV (
  cPointName TEXT,
  cPointID   TEXT,
  iPeopQty   INTEGER,
  cPhone     TEXT,
  cRvMan     TEXT,
  dtRvTime   TEXT,
  cRvNo      TEXT,
  cRvID      TEXT,
  cRemark    TEXT,
  iRvState   INTEGER,
  iType      INTEGER
);

CREATE TABLE Online_RVItem (
  iRVItemID     INTEGER,
  iSno          INTEGER,
  cItemID       TEXT,
  cItemName     TEXT,
  cItemCode     TEXT,
  cUnitName     TEXT,
  mStdPr        REAL,
  cItemClasID   TEXT,
  cItemClasName TEXT,
  mQty          REAL,
  msQty         REAL,
  cRVID         TEXT
);

CREATE TABLE Online_RVItemDetails (
  iRVItemDetailsID INTEGER,
  iRVItemID        INTEGER,
  cID              TEXT,
  cName            TEXT,
  cCode            TEXT,
  iType            INTEGER,
  mPrice           REAL
);

-- Views. KVB_Item is always the outer table, so rows come in the dish table's stored order
-- and the terminal's writes to KVB_Item show through at once. LEFT joins: temporary dishes
-- have neither a picture row nor, possibly, a known class.

CREATE VIEW ItemView AS
SELECT i.cItemID, i.cCode, i.cName, i.cKeyWD, i.cItemClasID,
       c.cName AS cItemClasName,
       i.cUnitName, i.mStdPr, i.cDesp,
       i.iSetMealFlg, i.iSetMealPrType, i.iCurPrFlg, i.iNewFlg, i.iRecmdFlg, i.iPromPrFlg,
       i.iSelloutFlg, i.iStopFlg, i.iSaleLimitFlg, i.iTempItemFlg,
       i.mCurrSaleQty, i.mCurPr, i.EditOptQtyFlg, i.iEnableHalf, i.cGroupID, i.iMainItemFlg,
       p.bPic1 AS bSmallPic, p.bPic2 AS bBigPic,
       (SELECT IFNULL(SUM(r.mAllCount), 0) FROM KVB_ItemRanking r WHERE r.cItemID = i.cItemID AND r.iType = 4) AS mAllCountWK,
       (SELECT IFNULL(SUM(r.mAllCount), 0) FROM KVB_ItemRanking r WHERE r.cItemID = i.cItemID AND r.iType = 3) AS mAllCountMM
FROM KVB_Item i
LEFT JOIN KVB_ItemClass c ON c.cItemClasID = i.cItemClasID AND c.iLevel = 2
LEFT JOIN KVB_ItemPic p ON p.cItemID = i.cItemID;

-- The custom add-dishes mode: cItemClasID is the class of KVB_PadItemClass_Custom. Dishes
-- outside that tree keep their standard class, so temporary dishes stay reachable.
CREATE VIEW PadItemView_Custom AS
SELECT i.cItemID, i.cCode, i.cName, i.cKeyWD,
       IFNULL(pc.cItemClasID, i.cItemClasID) AS cItemClasID,
       IFNULL(pc.cName, c.cName) AS cItemClasName,
       i.cUnitName, i.mStdPr, i.cDesp,
       i.iSetMealFlg, i.iSetMealPrType, i.iCurPrFlg, i.iNewFlg, i.iRecmdFlg, i.iPromPrFlg,
       i.iSelloutFlg, i.iStopFlg, i.iSaleLimitFlg, i.iTempItemFlg,
       i.mCurrSaleQty, i.mCurPr, i.EditOptQtyFlg, i.iEnableHalf, i.cGroupID, i.iMainItemFlg,
       p.bPic1 AS bSmallPic, p.bPic2 AS bBigPic,
       (SELECT IFNULL(SUM(r.mAllCount), 0) FROM KVB_ItemRanking r WHERE r.cItemID = i.cItemID AND r.iType = 4) AS mAllCountWK,
       (SELECT IFNULL(SUM(r.mAllCount), 0) FROM KVB_ItemRanking r WHERE r.cItemID = i.cItemID AND r.iType = 3) AS mAllCountMM
FROM KVB_Item i
LEFT JOIN KVB_PadItemClass_Custom_Item pi ON pi.cItemID = i.cItemID
LEFT JOIN KVB_PadItemClass_Custom pc ON pc.cItemClasID = pi.cItemClasID AND pc.iLevel = 2
LEFT JOIN KVB_ItemClass c ON c.cItemClasID = i.cItemClasID AND c.iLevel = 2
LEFT JOIN KVB_ItemPic p ON p.cItemID = i.cItemID;

-- The guest menus' custom class tree: both class columns carry the custom class id.
CREATE VIEW ItemView_Custom AS
SELECT i.cItemID, i.cCode, i.cName, i.cKeyWD,
       ci.cItemClasID AS cItemClasID,
       ci.cItemClasID AS cItemClasID_Custom,
       cc.cName AS cItemClasName,
       ci.iOrder AS iOrder,
       i.cUnitName, i.mStdPr, i.cDesp,
       i.iSetMealFlg, i.iSetMealPrType, i.iCurPrFlg, i.iNewFlg, i.iRecmdFlg, i.iPromPrFlg,
       i.iSelloutFlg, i.iStopFlg, i.iSaleLimitFlg, i.iTempItemFlg,
       i.mCurrSaleQty, i.mCurPr, i.EditOptQtyFlg, i.iEnableHalf,
       p.bPic1 AS bSmallPic, p.bPic2 AS bBigPic
FROM KVB_ItemClass_Custom_Item ci
CROSS JOIN KVB_Item i ON i.cItemID = ci.cItemID
LEFT JOIN KVB_ItemClass_Custom cc ON cc.cItemClasID = ci.cItemClasID
LEFT JOIN KVB_ItemPic p ON p.cItemID = i.cItemID;

-- Unit groups: every unit of a dish is a dish row of its own; dishes in no group give no row.
CREATE VIEW ItemGroup AS
SELECT cGroupID, cItemID, cCode, cUnitName, mStdPr, iMainItemFlg
FROM KVB_Item
WHERE cGroupID IS NOT NULL AND cGroupID <> '';

-- Top ten of the week and of the month, in rank order.
CREATE VIEW ItemRanking_WK AS
SELECT r.cItemID AS cItemID, i.cName AS cName, r.mAllCount AS mAllCount
FROM KVB_ItemRanking r
JOIN KVB_Item i ON i.cItemID = r.cItemID
WHERE r.iType = 4
ORDER BY r.mAllCount DESC
LIMIT 10;

CREATE VIEW ItemRanking_MM AS
SELECT r.cItemID AS cItemID, i.cName AS cName, r.mAllCount AS mAllCount
FROM KVB_ItemRanking r
JOIN KVB_Item i ON i.cItemID = r.cItemID
WHERE r.iType = 3
ORDER BY r.mAllCount DESC
LIMIT 10;
