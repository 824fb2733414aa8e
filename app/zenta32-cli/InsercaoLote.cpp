/*
 * Writes rows into one declared table through a single prepared INSERT. The constructor checks the
 * table and its fields and fixes their order; each insere call must then supply its values in that
 * same order. No commit happens here, so the transaction belongs to the caller.
 */
#include "InsercaoLote.h"

#include "data/Erros.h"
#include "data/Layouts.h"

namespace zenta {

InsercaoLote::InsercaoLote(Conexao& conexao, const QString& tabela, const QString& campos)
    : conexao_(conexao)
    , tabela_(tabela)
{
    const DefTabela* def = tabelaDeclarada(tabela);
    if (!def)
        throw ErroBanco(QStringLiteral("Tabela %1 não declarada.").arg(tabela));
    conexao_.layout(tabela);  // creates or completes the table before the first row
    QStringList colunas, marcas;
    for (const QString& nome : campos.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const DefCampo* c = def->campo(nome);
        if (!c)
            throw ErroBanco(QStringLiteral("Campo %1 não declarado em %2.").arg(nome, tabela));
        // The three lists grow together, so index i means the same field in campos_, the column
        // list and the markers.
        campos_ << *c;
        colunas << conexao_.ident(c->nome);
        marcas << QStringLiteral("?");
    }
    comando_ = conexao_.prepara(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                    .arg(conexao_.tabelaSql(tabela), colunas.join(QLatin1String(", ")),
                                         marcas.join(QLatin1String(", "))));
}

void InsercaoLote::insere(const QVariantList& valores)
{
    // Checked before anything is bound, so a wrong count leaves the statement untouched.
    if (valores.size() != campos_.size())
        throw ErroBanco(QStringLiteral("%1 valores para %2 campos de %3.").arg(valores.size()).arg(campos_.size()).arg(tabela_));
    for (int i = 0; i < valores.size(); ++i) {
        const DefCampo& c = campos_.at(i);
        QVariant v = paraArmazenar(valores.at(i), c.tipo);
        // Null skips the cut and is bound as it came from the conversion.
        if (c.tipo == TipoCampo::Texto && !v.isNull())
            v = v.toString().left(c.larguraTexto());
        comando_->liga(i, v);
    }
    comando_->proximo();
    comando_->reinicia();
    // Reached only after the statement has run, so a row that throws is not counted.
    ++inseridas_;
}

}  // namespace zenta
