// Closing after a read of a million PostgreSQL rows that was broken off early: the release of the
// external-data object after ShowData was cancelled at its first progress step, and the close of a
// connection whose recordset has read its first block. Only the close is timed.
#include "AdoBenchPostgres.h"
#include "ado/Connection.h"
#include "ado/Recordset.h"
#include "infozoom/InfoZoomControl.h"
#include "infozoom/InfoZoomTable.h"
#include "records/clADODaten.h"

#include <QObject>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

const int kMillion = benchSize(1000000);

bool haveMillion(benchmark::State &state)
{
    if (!adobench::postgresMillionRowsQuery().isEmpty())
        return true;
    state.SkipWithError("no PostgreSQL server");
    return false;
}

// ShowData of the million rows, cancelled at the first progress step; then the object is released
// as closing the project releases it.
void BM_PostgresReleaseAfterCancelledRead1M(benchmark::State &state)
{
    if (!haveMillion(state))
        return;
    for (auto _ : state) {
        state.PauseTiming();
        auto control = std::make_unique<InfoZoomControl>();
        auto ado = std::make_unique<records::clADODaten>();
        ado->Init(control.get(), nullptr);
        ado->setConnectionString(adobench::postgresConnectionString());
        ado->setSQLString(adobench::postgresMillionRowsQuery());
        records::clADODaten *reading = ado.get();
        QObject::connect(control->Table(), &InfoZoomTable::statusTextChanged, [reading](const QString &text) {
            if (text.startsWith(QStringLiteral("Übertrage externe Daten... (53/")))
                reading->setCancel(true);
        });
        if (!ado->SetADOFields()) {
            state.SkipWithError("SetADOFields failed");
            break;
        }
        ado->ShowData();
        if (control->Table()->Objects().Count() >= kMillion)
            state.SkipWithError("the read was not cancelled");
        state.ResumeTiming();
        ado.reset();
        state.PauseTiming();
        control.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PostgresReleaseAfterCancelledRead1M)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The ODBC layer alone: a recordset of the million rows whose first block was read, then its
// connection closed while the recordset is still open.
void BM_PostgresConnectionCloseAfterFirstBlock1M(benchmark::State &state)
{
    if (!haveMillion(state))
        return;
    for (auto _ : state) {
        state.PauseTiming();
        auto connection = std::make_unique<ado::Connection>();
        connection->Open(adobench::postgresConnectionString());
        auto rs = std::make_unique<ado::Recordset>();
        rs->Open(adobench::postgresMillionRowsQuery(), connection.get());
        for (int r = 0; r < 4096 && !rs->Eof(); ++r) {
            benchmark::DoNotOptimize(rs->Fields().Item(0).Value());
            rs->MoveNext();
        }
        state.ResumeTiming();
        connection->Close();
        state.PauseTiming();
        rs.reset();
        connection.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PostgresConnectionCloseAfterFirstBlock1M)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace
