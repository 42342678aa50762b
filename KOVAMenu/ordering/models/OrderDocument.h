#pragma once
#include <QList>
#include <QPair>
#include <optional>
#include <QString>

class DBHelper;
class KOVASystem;

// The order command's document ("DC"). The waiter submit builds its lines from the order
// book; a reservation submit hands its own lines to the same writer.
class OrderDocument {
public:
    struct Header {
        bool isPresent = false;
        QString pointCode;
        QString userCode;
        QString authNO;
        std::optional<QString> rvID; // a reservation's order: "RvID" after "AuthNO"
        QString remarkContent;
        QString pdaIndex; // the order number; the server drops a re-sent order by it
    };
    struct Line {
        int lineIndex = 0;
        QString itemCode, quantity, quantity_1, sgQuantity, setMealCode, changeFlg, replacedItemCode;
        QString serveWay, makeMeth, tastText, requText;
        // A reservation line: no Quantity_1, ChangeFlg or ReplacedItemCode.
        bool reservationLine = false;
    };

    // The document text: "Request" (DevID, DevCode, CMD "DC") with the header and one
    // "Item" per line, in the given order.
    static QString build(KOVASystem* system, const Header& header, const QList<Line>& lines);

    // The lines of a stored order in table order; a set meal's head and components share
    // one index (a new index per change of iSno).
    static QList<Line> linesOfOrder(DBHelper* db, const QString& orderNO);
    // The whole-order remark: codes of the order's type-4 details joined, then their free texts.
    static QString wholeOrderRemark(DBHelper* db, const QString& orderNO);
    // One line's details of one type: codes joined by ",", then "@" + each free text.
    static QString detailList(DBHelper* db, qint64 soldID, int type);
    // The same text from (cCode, cName) pairs in stored order; cCode "0" is a free text.
    static QString joinDetails(const QList<QPair<QString, QString>>& details);
    // The code of the unit-group member sold in that unit; the line's own code otherwise.
    static QString itemCodeForUnit(DBHelper* db, const QString& code, const QString& unitName);
};
