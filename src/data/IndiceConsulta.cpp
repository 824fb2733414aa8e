#include "data/IndiceConsulta.h"

#include "data/Consulta.h"

namespace zenta {

IndiceConsulta::IndiceConsulta(Consulta* consulta, const QString& camposChave, QObject* pai)
    : QObject(pai), consulta_(consulta), camposChave_(camposChave.split(QLatin1Char(';'), Qt::SkipEmptyParts))
{
    // Reopening (a new branch bound, the list re-read) makes the rows read before stale.
    connect(consulta, &ConjuntoDados::estadoMudou, this, [this] { construido_ = false; });
}

QString IndiceConsulta::textoChave(const QVariantList& valores)
{
    QStringList partes;
    for (const auto& v : valores)
        partes << v.toString();
    return partes.join(QChar(0x1f));
}

void IndiceConsulta::constroi()
{
    construido_ = true;
    colunas_.clear();
    linhas_.clear();
    Consulta& q = *consulta_;
    for (int i = 0; i < q.quantidadeCampos(); ++i)
        colunas_.insert(q.campo(i).nome().toUpper(), i);
    if (q.vazio())
        return;
    // Walking moves the list's cursor: put it back where a grid or look-up left it.
    const int onde = q.numeroRegistro();
    q.desabilitaControles();
    for (q.primeiro(); !q.fim(); q.proximo()) {
        QVariantList chave;
        for (const auto& c : camposChave_)
            chave << q.campo(c).valor();
        const QString k = textoChave(chave);
        if (linhas_.contains(k))
            continue;  // the first row in the list's order wins, as a locate would find it
        QVector<QVariant> linha(q.quantidadeCampos());
        for (int i = 0; i < linha.size(); ++i)
            linha[i] = q.campo(i).valor();
        linhas_.insert(k, linha);
    }
    q.vaiParaRegistro(onde);
    q.habilitaControles();
}

QVariant IndiceConsulta::valor(const QVariantList& chave, const QString& campo)
{
    if (!consulta_ || !consulta_->ativo())
        return {};
    for (const auto& v : chave)
        if (v.isNull())
            return {};
    if (!construido_)
        constroi();
    const auto linha = linhas_.constFind(textoChave(chave));
    const auto coluna = colunas_.constFind(campo.toUpper());
    if (linha == linhas_.constEnd() || coluna == colunas_.constEnd())
        return {};
    return (*linha)[*coluna];
}

}  // namespace zenta
