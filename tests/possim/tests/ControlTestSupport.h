#pragma once
// The control interface seen from raw sockets: JSON requests on the control port, literal
// command documents on the SOAP port, replies read with Qt's own readers.
#include "CommandSupport.h"
#include "TransportSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace control_test {

using command_test::ParsedReply;

struct Answer {
    int status = 0;
    QJsonObject json;
    transport_test::Reply raw;
};

// The simulator on this process's loopback address with the demo restaurant's served files.
class ControlFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        server = kova::test::startSimulator(0);
        ASSERT_FALSE(HasFailure());
        options = server->options();
        ASSERT_EQ(server->controlPort(), options.controlPort);
    }
    void TearDown() override { server.reset(); }

    QString address() const { return options.address; }

    transport_test::Reply exchange(quint16 port, const QByteArray& request, int capMs = 3000)
    {
        transport_test::Client c;
        if (!c.connectTo(address(), port)) return {};
        c.send(request);
        return c.read(capMs, request.startsWith("HEAD "));
    }

    Answer control(const QByteArray& method, const QByteArray& path, const QJsonObject& body = {}, bool withBody = false,
                   const QByteArray& extraHeaders = {})
    {
        const QByteArray bytes = withBody || !body.isEmpty() ? QJsonDocument(body).toJson(QJsonDocument::Compact) : QByteArray();
        QByteArray request = method + ' ' + path + " HTTP/1.1\r\nHost: " + address().toLatin1() + "\r\n" + extraHeaders;
        if (!bytes.isEmpty()) request += "Content-Type: application/json\r\n";
        request += "Content-Length: " + QByteArray::number(bytes.size()) + "\r\nConnection: close\r\n\r\n" + bytes;
        Answer a;
        a.raw = exchange(options.controlPort, request);
        a.status = a.raw.status;
        a.json = QJsonDocument::fromJson(a.raw.body).object();
        return a;
    }
    Answer post(const QByteArray& path, const QJsonObject& body = {}) { return control("POST", path, body); }

    // A command document through the SOAP port as the terminal sends it.
    transport_test::Reply soap(const QString& document, int capMs = 3000)
    {
        using namespace transport_test;
        return exchange(options.soapPort,
                        soapPost(address(), "Request", terminalEnvelope("Request", {{"ARequestXML", wireFieldText(document)}})), capMs);
    }
    static ParsedReply replyOf(const transport_test::Reply& r)
    {
        return command_test::parseReply(transport_test::elementText(r.body, QStringLiteral("AResponseXML")));
    }
    ParsedReply command(const QString& document) { return replyOf(soap(document)); }
    ParsedReply standard(const char* cmd, const QString& children = QString(), const char* devId = command_test::kDevId,
                         const char* devCode = "07")
    {
        return command(command_test::standard(cmd, children, devId, devCode));
    }
    // A command only the terminal sends (no "DevID").
    ParsedReply terminalOnly(const char* cmd, const QString& children = QString(), const char* devCode = "07")
    {
        return command(command_test::doc(QStringLiteral("<Request CMD=\"%1\" DevCode=\"%2\">%3</Request>")
                                             .arg(QLatin1String(cmd), QLatin1String(devCode), children)));
    }

    // A table's state as "CTCX" reports it (-1: not listed).
    int tableState(const QString& code)
    {
        for (const auto& p : terminalOnly("CTCX").list("PointList"))
            if (p.value(QStringLiteral("Code")) == code) return p.value(QStringLiteral("CurrStateFlg")).toInt();
        return -1;
    }

    possim::Options options;
    std::unique_ptr<possim::Server> server;
};

} // namespace control_test
