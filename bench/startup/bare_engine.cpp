// The reference for the start-up benchmark: a bare engine program that loads one file in two
// views (as the main window has a visible and a print browser) and does nothing else: no kit,
// no probes, no filling. bench/startup/startup measures the program against it.
#include <QApplication>
#include <QUrl>
#include <QWebEngineView>

int main(int argc, char* argv[]) {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const QUrl page = QUrl::fromLocalFile(QString::fromLocal8Bit(argv[1]));
    QWebEngineView visible;
    QWebEngineView print;
    visible.resize(1024, 768);
    visible.load(page);
    print.load(page);
    visible.show();
    return QApplication::exec();
}
