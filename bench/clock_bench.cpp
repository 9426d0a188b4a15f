// The cost of the clock's tick when nothing is due, the program's steady idle load, against
// the floor of reading the clock once; and the start-up to the first painted clock against an
// empty window shown and painted the same way.
#include "app/Forms.h"
#include "bench/RatioReporter.h"
#include "clock/uMain.h"
#include "core/ProgramFolder.h"
#include "core/SystemClock.h"
#include "data/uDataModule.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace {

// The clock program is built in a temporary folder holding the fixture database, the analog clock
// image and a one-rule skin. The data module, the window owner and the clock are then made in that
// order, because Forms takes the data module and the clock comes from Forms.
struct ClockProgram {
    QTemporaryDir folder;
    std::unique_ptr<TDataModule1> dataModule;
    std::unique_ptr<Forms> forms;
    TfrmClock* clock = nullptr;

    ClockProgram()
    {
        QFile::copy(QStringLiteral(LARKSPUR_FIXTURE_DB), folder.filePath(QStringLiteral("Ls.lsb")));
        QDir(folder.path()).mkpath(QStringLiteral("Images"));
        QFile::copy(QStringLiteral(LARKSPUR_SOURCE_DIR "/resources/Images/Analog_clock.jpg"),
                    folder.filePath(QStringLiteral("Images/Analog_clock.jpg")));
        QDir(folder.path()).mkpath(QStringLiteral("Skins"));
        QFile skin(folder.filePath(QStringLiteral("Skins/Larkspur.skn")));
        skin.open(QIODevice::WriteOnly);
        skin.write("QWidget { color: #000080; }");
        skin.close();
        ProgramFolder::setExecutablePathForTests(folder.filePath(QStringLiteral("L_Organizer")));
        dataModule = std::make_unique<TDataModule1>();
        forms = std::make_unique<Forms>(*dataModule);
        clock = &forms->CreateClock();
        // With NoNextShowDT set after the clock is made, the measured ticks have nothing due.
        dataModule->NextShowDT = NoNextShowDT;
    }
};

ClockProgram& program()
{
    // This function-local static is made on the first call, which comes from a benchmark run
    // inside main and so after the QApplication exists.
    static ClockProgram instance;
    return instance;
}

void BM_Floor_ReadTheClock(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(SystemClock::now());
}
BENCHMARK(BM_Floor_ReadTheClock);

void BM_IdleTick(benchmark::State& state, quint8 viewMode)
{
    TfrmClock& clock = *program().clock;
    // Each capture runs the same tick in another view mode. The last mode set stays on the shared
    // clock afterwards.
    clock.ViewMode = viewMode;
    for (auto _ : state)
        clock.tmrTimeTimer();
}
BENCHMARK_CAPTURE(BM_IdleTick, FreeClock, quint8(vmFreeClock));
BENCHMARK_CAPTURE(BM_IdleTick, AnalogClock, quint8(vmAnalogClock));
BENCHMARK_CAPTURE(BM_IdleTick, TrayIcon, quint8(vmSysTrayIcon));

// The data module and the clock window created, shown and painted once, as start-up does
// before the message loop.
void BM_StartUp_FirstPaintedClock(benchmark::State& state)
{
    // Called only so the shared folder and test executable path exist. Each iteration then makes
    // and destroys its own data module, Forms and clock.
    program();
    for (auto _ : state) {
        TDataModule1 dataModule;
        Forms forms(dataModule);
        TfrmClock& clock = forms.CreateClock();
        clock.show();
        benchmark::DoNotOptimize(clock.grab());
    }
}
BENCHMARK(BM_StartUp_FirstPaintedClock)->Unit(benchmark::kMillisecond);

void BM_Floor_EmptyWindow(benchmark::State& state)
{
    for (auto _ : state) {
        QWidget window;
        window.resize(96, 96);
        window.show();
        benchmark::DoNotOptimize(window.grab());
    }
}
BENCHMARK(BM_Floor_EmptyWindow)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Each pair sets a benchmark beside the floor it is measured against: every idle tick against
    // one clock read, and start-up against the empty window.
    RatioReporter reporter({{"BM_IdleTick/FreeClock", "BM_Floor_ReadTheClock"},
                            {"BM_IdleTick/AnalogClock", "BM_Floor_ReadTheClock"},
                            {"BM_IdleTick/TrayIcon", "BM_Floor_ReadTheClock"},
                            {"BM_StartUp_FirstPaintedClock", "BM_Floor_EmptyWindow"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The clock window goes here, while the QApplication still exists. The static ClockProgram,
    // with its data module and folder, is destroyed only after main returns.
    program().forms.reset();
    benchmark::Shutdown();
    return 0;
}
