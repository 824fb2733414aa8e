/*
 * Shows the stages of a long run on stderr. etapa closes the previous stage and opens the next,
 * avanca moves it, and termina, also called by the destructor, completes it.
 */
#include "ProgressoCli.h"

#include <QTextStream>

#include <cstdio>
#include <unistd.h>

namespace zenta {

ProgressoCli::ProgressoCli()
    : terminal_(isatty(fileno(stderr)) != 0)
{
}

ProgressoCli::~ProgressoCli()
{
    termina();
}

void ProgressoCli::etapa(const QString& texto, qint64 total)
{
    termina();
    texto_ = texto;
    total_ = total;
    feitos_ = 0;
    // No percentage is -1, so the first drawing of a stage is not skipped as unchanged.
    ultimoDesenho_ = -1;
    aberta_ = true;
    if (terminal_)
        desenha();
    else
        QTextStream(stderr) << texto_ << '\n';
}

void ProgressoCli::avanca(qint64 feitos)
{
    feitos_ = feitos;
    if (terminal_ && aberta_)
        desenha();
}

void ProgressoCli::termina()
{
    if (!aberta_)
        return;
    aberta_ = false;
    if (terminal_) {
        // Fills the bar even when the last avanca stopped short of the total.
        feitos_ = total_;
        ultimoDesenho_ = -1;
        desenha();
        QTextStream erro(stderr);
        erro << Qt::endl;
    }
}

void ProgressoCli::desenha()
{
    constexpr int largura = 30;
    // 45 of 60 gives 75, which below becomes 22 of 30 marks.
    const int parte = total_ > 0 ? int(qMin<qint64>(feitos_, total_) * 100 / total_) : 0;
    if (parte == ultimoDesenho_)
        return;
    ultimoDesenho_ = parte;
    QTextStream erro(stderr);
    if (total_ <= 0) {
        erro << '\r' << texto_ << Qt::flush;
        return;
    }
    const int cheios = parte * largura / 100;
    erro << '\r' << texto_ << " [" << QString(cheios, QLatin1Char('#')) << QString(largura - cheios, QLatin1Char(' '))
         << "] " << parte << '%' << Qt::flush;
}

}  // namespace zenta
