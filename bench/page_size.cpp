// Filling and the print copy on templates of 1,000, 10,000 and 100,000 form elements (real
// engine, offscreen), to show that both grow linearly with the page. Each iteration starts from
// a freshly loaded template; only the agent's work is timed.
//
//   build/bench/page_size                                  all sizes
//   build/bench/page_size --benchmark_filter='/100000'      the largest only
//   build/bench/page_size --agent old-agent.js             with another version of the page
//                                                          agent put into every loaded page,
//                                                          to compare two versions in one run
#include "BenchMain.h"
#include "app/PageHandler.h"
#include "platform/Application.h"
#include "platform/PageAgent.h"
#include "platform/TWebBrowser.h"

#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QWebEngineScript>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

// A template of about `elements` form elements in rows of five: a text input named after a
// field, a container with markup in it for the field's first copy, a select list for the second
// copy, a hidden input and a text area.
QString WriteTemplate(const QTemporaryDir& dir, int elements) {
    QString html = QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
                                  "<title>Gross</title></head><body><form><table>");
    html.reserve(elements * 70);
    for (int row = 0; row < elements / 5; ++row) {
        const QString n = QString::number(row);
        html += "<tr><td><input id=\"f" + n + "\" value=\"alt\"></td><td><div id=\"f" + n +
                "_copy1\"><b>alt</b></div></td><td><select name=\"f" + n +
                "_copy2\"><option>alt</option></select></td><td><input type=\"hidden\" "
                "name=\"h" +
                n + "\" value=\"v\"><textarea name=\"t" + n + "\">Text " + n +
                "</textarea></td></tr>";
    }
    html += QStringLiteral("</table></form></body></html>");
    const QString path = dir.filePath(QStringLiteral("Gross.html"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write the template");
    file.write(html.toUtf8());
    return path;
}

QString gOtherAgent; // --agent: the script that replaces the page agent in every loaded page

void WaitUntil(const bool& flag) {
    while (!flag)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void Load(hovlo::platform::TWebBrowser& browser, const QString& path) {
    bool loaded = false;
    const auto connection = QObject::connect(
        &browser, &hovlo::platform::TWebBrowser::OnDocumentComplete, [&] { loaded = true; });
    browser.Navigate(path);
    WaitUntil(loaded);
    QObject::disconnect(connection);
    if (!gOtherAgent.isEmpty()) {
        bool replaced = false;
        browser.Page()->runJavaScript(gOtherAgent, QWebEngineScript::ApplicationWorld,
                                      [&](const QVariant&) { replaced = true; });
        WaitUntil(replaced);
    }
}

std::unique_ptr<hovlo::platform::TWebBrowser> NewBrowser() {
    auto browser = std::make_unique<hovlo::platform::TWebBrowser>();
    browser->resize(1024, 768);
    return browser;
}

void BM_FillTemplate(benchmark::State& state) {
    const int elements = static_cast<int>(state.range(0));
    QTemporaryDir dir;
    const QString page = WriteTemplate(dir, elements);
    hovlo::TFieldList list;
    for (int row = 0; row < elements / 5; ++row)
        list.push_back("f" + std::to_string(row) + "=Wert " + std::to_string(row));
    const auto browser = NewBrowser();
    int written = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Load(*browser, page);
        state.ResumeTiming();
        bool done = false;
        hovlo::FillForm(*browser, list, [&](int n) {
            written = n;
            done = true;
        });
        WaitUntil(done);
    }
    state.counters["written"] = written;
}

void BM_PrintCopy(benchmark::State& state) {
    const int elements = static_cast<int>(state.range(0));
    QTemporaryDir dir;
    const QString page = WriteTemplate(dir, elements);
    const auto browser = NewBrowser();
    const auto print = NewBrowser();
    print->SetScriptsEnabled(false);
    Load(*browser, page);
    bool complete = false;
    for (auto _ : state) {
        state.PauseTiming();
        Load(*print, page);
        state.ResumeTiming();
        bool done = false;
        hovlo::platform::RequestSnapshot(
            *browser, [&](std::optional<hovlo::platform::TDocumentSnapshot> snapshot) {
                if (!snapshot) {
                    done = true;
                    return;
                }
                hovlo::platform::MakePrintCopy(*print, *snapshot, [&](bool ok) {
                    complete = ok;
                    done = true;
                });
            });
        WaitUntil(done);
    }
    state.counters["complete"] = complete;
}

// Few iterations: a run of the largest size takes seconds, and each one reloads the template.
BENCHMARK(BM_FillTemplate)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_FillTemplate)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_PrintCopy)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_PrintCopy)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    return hovlo::bench::RunBenchmarks(argc, argv, [](int& count, char** args) {
        for (int i = 1; i + 1 < count; ++i) {
            if (std::string(args[i]) != "--agent")
                continue;
            QFile agent(QString::fromLocal8Bit(args[i + 1]));
            if (!agent.open(QIODevice::ReadOnly))
                qFatal("cannot read the agent");
            gOtherAgent = QString::fromUtf8(agent.readAll());
            std::copy(args + i + 2, args + count, args + i);
            count -= 2;
            break;
        }
    });
}
