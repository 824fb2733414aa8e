/*
 * Fills a scratch table with sample labels and exports it as a database file and a CSV text. The
 * table has to be created before labels are appended, and the export refuses one that is not open.
 * The export reads the rows into memory for the CSV, builds the database file locally through an
 * attached database, and then writes both to the target folder. Column names for both outputs come
 * from the declared layout, so they follow it when it changes.
 */
#include "formulas/RotuloAmostra.h"

#include "data/Campo.h"
#include "data/Conexao.h"
#include "data/DefTabela.h"
#include "data/Layouts.h"
#include "data/Tabela.h"
#include "print/PastasRelatorio.h"
#include "services/TabelaTemporaria.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace zenta::rotuloAmostra {

namespace {

// A value holding a separator, quote or line break is wrapped in quotes and its own quotes are
// doubled: 5" tube becomes "5"" tube". Other values pass unchanged.
QString campoCsv(QString valor)
{
    if (valor.contains(QLatin1Char(';')) || valor.contains(QLatin1Char('"')) || valor.contains(QLatin1Char('\n'))
        || valor.contains(QLatin1Char('\r')))
        return QLatin1Char('"') + valor.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
    return valor;
}

}  // namespace

void criaTabela(Tabela& tmp223)
{
    // The layout is set first because the table is then created from the object that carries it.
    tmp223.defineLayout(*tabelaDeclarada(NomeTabela));
    CriaTabelaTemporaria(NomeTabela, tmp223);
    tmp223.abre();
}

QString descricaoPadrao(const QString& nomeProduto, const QString& formula)
{
    return nomeProduto + QLatin1Char('-') + formula;
}

void acrescenta(Tabela& t, const Rotulo& r)
{
    t.insere();
    t.campo(QStringLiteral("Cliente")) = r.cliente;
    t.campo(QStringLiteral("Descricao")) = r.descricao;
    t.campo(QStringLiteral("Referencia")) = r.referencia;
    t.campo(QStringLiteral("Cor")) = r.cor;
    t.campo(QStringLiteral("Data")) = r.data;
    t.campo(QStringLiteral("Validade")) = QStringLiteral("6 MESES");
    t.campo(QStringLiteral("PesoL")) = r.pesoL;
    t.campo(QStringLiteral("PesoB")) = r.pesoB;
    t.grava();
}

QString pastaCliente()
{
    return QDir(pastaClienteTS()).filePath(QStringLiteral("C/norvex"));
}

bool copiaParaCliente(Tabela& tmp223, const QString& pasta)
{
    if (!tmp223.ativo())
        return false;
    try {
        Conexao& c = tmp223.conexao();
        QStringList nomes, colunas;
        for (const DefCampo& campo : tabelaDeclarada(NomeTabela)->campos) {
            nomes << campo.nome;
            colunas << c.ident(campo.nome);
        }
        // The rows in the order they were printed.
        QList<QStringList> linhas;
        {
            // The enclosing block ends the read command before the attach and detach below, since
            // SQLite will not detach a database while a statement is still using it.
            auto cmd = c.prepara(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid")
                                     .arg(colunas.join(QStringLiteral(", ")), c.tabelaSql(tmp223.nome())));
            while (cmd->proximo()) {
                QStringList linha;
                for (int i = 0; i < colunas.size(); ++i)
                    linha << (cmd->valor(i).isNull() ? QString() : cmd->valor(i).toString());
                linhas << linha;
            }
        }

        // The database file holds the table alone: made beside the scratch store, then copied.
        const QString arquivoLocal = QDir(c.config().diretorio).filePath(QStringLiteral("TMP223.DB"));
        // ATTACH opens a file that already exists, and a table left in it by an earlier run would
        // make the CREATE TABLE fail.
        QFile::remove(arquivoLocal);
        c.executa(QStringLiteral("ATTACH DATABASE ? AS rotulo"), {arquivoLocal});
        // A failure is remembered instead of returned, so that the detach still runs and the name
        // rotulo is free for the next call.
        bool feita = true;
        try {
            QStringList definicao;
            // Each column is declared TEXT, whatever type the layout gives it.
            for (const QString& coluna : std::as_const(colunas))
                definicao << coluna + QStringLiteral(" TEXT");
            c.executa(QStringLiteral("CREATE TABLE rotulo.%1 (%2)")
                          .arg(c.ident(NomeTabela), definicao.join(QStringLiteral(", "))));
            c.executa(QStringLiteral("INSERT INTO rotulo.%1 SELECT %2 FROM %3 ORDER BY rowid")
                          .arg(c.ident(NomeTabela), colunas.join(QStringLiteral(", ")), c.tabelaSql(tmp223.nome())));
        } catch (...) {
            feita = false;
        }
        // Detaching also releases the local file before it is copied.
        c.executa(QStringLiteral("DETACH DATABASE rotulo"));
        // Only onto a client drive that is there: no drive, no copy.
        if (!feita || !QDir(QFileInfo(pasta).path()).exists() || !QDir().mkpath(pasta))
            return false;
        const QString destino = QDir(pasta).filePath(QStringLiteral("TMP223.DB"));
        // QFile::copy does not overwrite, so an earlier copy has to go first.
        QFile::remove(destino);
        if (!QFile::copy(arquivoLocal, destino))
            return false;

        // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
        // write leaves an earlier CSV as it was. The database copy has already been replaced by
        // then.
        QSaveFile csv(QDir(pasta).filePath(QStringLiteral("TMP223.csv")));
        if (!csv.open(QIODevice::WriteOnly))
            return false;
        QString texto = nomes.join(QLatin1Char(';')) + QStringLiteral("\r\n");
        for (const QStringList& linha : std::as_const(linhas)) {
            QStringList campos;
            for (const QString& valor : linha)
                campos << campoCsv(valor);
            texto += campos.join(QLatin1Char(';')) + QStringLiteral("\r\n");
        }
        csv.write(texto.toUtf8());
        return csv.commit();
    } catch (...) {
        return false;
    }
}

}  // namespace zenta::rotuloAmostra
