#include "platform/PageAgent.h"

#include "platform/TWebBrowser.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QPointer>
#include <QVariant>
#include <QWebEngineScript>

namespace hovlo::platform {

namespace {

// The one place where arguments become script text: as a JSON array spread into the entry's
// parameters. The guard keeps a document without the agent from raising an error.
QString AgentCall(const char* entry, const QJsonArray& arguments) {
    return QStringLiteral("typeof hovloAgent === 'object' ? hovloAgent.") + QLatin1String(entry) +
           QStringLiteral("(...") +
           QString::fromUtf8(QJsonDocument(arguments).toJson(QJsonDocument::Compact)) +
           QStringLiteral(") : null;\n//# sourceURL=qrc:/hovlo/agent-call.js");
}

void Decode(const QVariant& reply, const std::function<void(const QJsonValue&)>& done) {
    const QJsonValue value = QJsonValue::fromVariant(reply);
    const QJsonObject object = value.toObject();
    if (!value.isObject() || !object.value(QLatin1String("ok")).isBool() ||
        !object.value(QLatin1String("ok")).toBool()) {
        done(QJsonValue(QJsonValue::Undefined));
        return;
    }
    done(object.value(QLatin1String("result")));
}

// Runs one agent entry; done gets the reply's "result" when the reply says ok. A document
// without the agent (one that a renderer replacing a dead one created before the engine handed
// it the agent) gets it put in, and the call is made once more.
void CallAgent(TWebBrowser& browser, const char* entry, const QJsonArray& arguments,
               std::function<void(const QJsonValue&)> done) {
    QPointer<TWebBrowser> guard(&browser);
    const QString call = AgentCall(entry, arguments);
    browser.Page()->runJavaScript(call, QWebEngineScript::ApplicationWorld,
                                  [guard, call, done = std::move(done)](const QVariant& reply) {
                                      if (!guard || guard->Closing())
                                          return;
                                      if (!reply.isNull()) {
                                          Decode(reply, done);
                                          return;
                                      }
                                      guard->Page()->runJavaScript(
                                          PageAgentSource() + QLatin1Char('\n') + call,
                                          QWebEngineScript::ApplicationWorld,
                                          [guard, done](const QVariant& again) {
                                              if (guard && !guard->Closing())
                                                  Decode(again, done);
                                          });
                                  });
}

// Field readers that accept only the expected type.
std::optional<QString> StringField(const QJsonObject& object, const char* name) {
    const QJsonValue value = object.value(QLatin1String(name));
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

// A text field that may be null; nothing in the outer optional when it is of another type.
std::optional<std::optional<std::string>> NullableStringField(const QJsonObject& object,
                                                              const char* name) {
    const QJsonValue value = object.value(QLatin1String(name));
    if (value.isNull())
        return std::optional<std::string>();
    if (!value.isString())
        return std::nullopt;
    return std::optional<std::string>(value.toString().toStdString());
}

std::optional<TElementFacts> DecodeElement(const QJsonValue& value) {
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    const auto kind = StringField(object, "kind");
    const auto text = StringField(object, "value");
    const auto markup = StringField(object, "markup");
    if (!kind || !text || !markup)
        return std::nullopt;
    TElementFacts facts;
    if (*kind == QLatin1String("missing"))
        facts.Kind = TElementKind::ekMissing;
    else if (*kind == QLatin1String("hidden"))
        facts.Kind = TElementKind::ekHiddenInput;
    else if (*kind == QLatin1String("other"))
        facts.Kind = TElementKind::ekOther;
    else
        return std::nullopt;
    facts.Value = text->toStdString();
    facts.InnerMarkup = markup->toStdString();
    return facts;
}

std::optional<TPageFacts> DecodeFacts(const QJsonValue& result) {
    if (!result.isObject())
        return std::nullopt;
    const QJsonObject object = result.toObject();
    const auto address = StringField(object, "address");
    const auto origin = StringField(object, "origin");
    const QJsonValue html = object.value(QLatin1String("html"));
    const QJsonValue elements = object.value(QLatin1String("elements"));
    const auto body = NullableStringField(object, "body");
    if (!address || !origin || !html.isBool() || !elements.isArray() ||
        elements.toArray().size() != 2 || !body)
        return std::nullopt;
    const auto marker = DecodeElement(elements.toArray().at(0));
    const auto header = DecodeElement(elements.toArray().at(1));
    if (!marker || !header)
        return std::nullopt;
    TPageFacts facts;
    facts.Address = address->toStdString();
    facts.Origin = origin->toStdString();
    facts.HtmlDocument = html.toBool();
    facts.Marker = *marker;
    facts.Header = *header;
    facts.BodyMarkup = *body;
    return facts;
}

std::optional<TFillResult> DecodeFill(const QJsonValue& result) {
    if (!result.isObject())
        return std::nullopt;
    const QJsonObject object = result.toObject();
    const QJsonValue written = object.value(QLatin1String("written"));
    const QJsonValue stopped = object.value(QLatin1String("stopped"));
    const auto body = NullableStringField(object, "body");
    if (!written.isDouble() || !stopped.isBool() || !body || written.toDouble() < 0)
        return std::nullopt;
    return TFillResult{written.toInt(), stopped.toBool(), *body};
}

std::optional<TDocumentSnapshot> DecodeSnapshot(const QJsonValue& result) {
    if (!result.isObject())
        return std::nullopt;
    const QJsonObject object = result.toObject();
    const auto address = StringField(object, "address");
    const auto title = StringField(object, "title");
    const auto body = StringField(object, "body");
    if (!address || !title || !body)
        return std::nullopt;
    return TDocumentSnapshot{*address, *title, *body};
}

QJsonArray FillSteps(const TFillPlan& plan) {
    QJsonArray steps;
    for (const TFillStep& step : plan)
        steps.append(QJsonArray{QString::fromStdString(step.ElementName),
                                QString::fromStdString(step.Value)});
    return steps;
}

QJsonArray FactNames() {
    return QJsonArray{QString::fromUtf8(kConfigMarkerName), QString::fromUtf8(kHeaderElementName)};
}

QJsonObject FillAtOnceJson(const TFillAtOnce& fillAtOnce) {
    QJsonArray markers;
    for (const std::string& value : fillAtOnce.Terms.MarkerValues)
        markers.append(QString::fromStdString(value));
    return QJsonObject{{QStringLiteral("address"), QString::fromStdString(fillAtOnce.Terms.Address)},
                       {QStringLiteral("origin"), QString::fromStdString(fillAtOnce.Terms.Origin)},
                       {QStringLiteral("markers"), markers},
                       {QStringLiteral("steps"), FillSteps(fillAtOnce.Plan)},
                       {QStringLiteral("withBody"), fillAtOnce.WithBody}};
}

} // namespace

void FillWhenParsed(TWebBrowser& browser, const TFillAtOnce& fillAtOnce) {
    // The facts entry fills where the terms are met; its reply goes nowhere.
    browser.RunWhenParsed(AgentCall("facts", QJsonArray{FactNames(), FillAtOnceJson(fillAtOnce)}));
}

void RequestFacts(TWebBrowser& browser, const std::optional<TFillAtOnce>& fillAtOnce,
                  std::function<void(std::optional<TPageFacts>, std::optional<TFillResult>)> done) {
    const QJsonArray names = FactNames();
    const QJsonValue terms = fillAtOnce ? FillAtOnceJson(*fillAtOnce) : QJsonValue(QJsonValue::Null);
    CallAgent(browser, "facts", QJsonArray{names, terms},
              [done = std::move(done)](const QJsonValue& result) {
                  std::optional<TPageFacts> facts = DecodeFacts(result);
                  // A fill is only taken with the facts it was made on.
                  const QJsonValue filled = result.toObject().value(QLatin1String("filled"));
                  std::optional<TFillResult> fill;
                  if (facts && !filled.isNull())
                      fill = DecodeFill(filled);
                  done(std::move(facts), std::move(fill));
              });
}

void RequestFacts(TWebBrowser& browser, std::function<void(std::optional<TPageFacts>)> done) {
    RequestFacts(browser, std::nullopt,
                 [done = std::move(done)](std::optional<TPageFacts> facts,
                                          std::optional<TFillResult>) { done(std::move(facts)); });
}

void Fill(TWebBrowser& browser, const TFillPlan& plan, bool withBody, const std::string& origin,
          std::function<void(std::optional<TFillResult>)> done) {
    CallAgent(browser, "fill",
              QJsonArray{FillSteps(plan), withBody, QString::fromStdString(origin)},
              [done = std::move(done)](const QJsonValue& result) { done(DecodeFill(result)); });
}

void RequestSnapshot(TWebBrowser& browser,
                     std::function<void(std::optional<TDocumentSnapshot>)> done) {
    CallAgent(browser, "snapshot", QJsonArray{},
              [done = std::move(done)](const QJsonValue& result) { done(DecodeSnapshot(result)); });
}

void MakePrintCopy(TWebBrowser& browser, const TDocumentSnapshot& snapshot,
                   std::function<void(bool complete)> done) {
    const QJsonObject copy{{QStringLiteral("title"), snapshot.Title},
                           {QStringLiteral("body"), snapshot.Body}};
    CallAgent(browser, "printCopy", QJsonArray{copy},
              [done = std::move(done)](const QJsonValue& result) { done(result.isObject()); });
}

} // namespace hovlo::platform
