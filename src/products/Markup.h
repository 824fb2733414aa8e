#pragma once
#include <QChar>
#include <QDate>
#include <QString>

namespace zenta {

class Conexao;
class Tabela;

// The branch's markup models, kept for the rest of the suite: the code of a new model, the dates
// each change stamps, and the system-log lines of the registry window and the command line.
namespace produtos {

// The branch's highest model code + 1 (1 for a branch without models, whatever the others hold).
qint64 proximoCodigoMarkup(Conexao& c, int filial);

// Puts the table into insert with a new model of the branch, both dates today.
void novoMarkup(Tabela& markup, int filial, const QDate& hoje);
// Puts the current model into edit, its maintenance date today.
void editaMarkup(Tabela& markup, const QDate& hoje);
// Posts the model being included ('I') or changed ('A'), the description in upper case, then
// writes its log line. A refused post (a code another user took) leaves it in edit and throws.
void gravaMarkup(Tabela& markup, QChar operacao);
// Writes the delete's log line and deletes the current model.
void excluiMarkup(Tabela& markup);

// "I" / "E" / "X" lines of the window "foCadMarkup".
QString textoLogMarkup(QChar acao, qint64 codigo, const QString& descricao);
inline const QString JanelaLogMarkup = QStringLiteral("foCadMarkup");
inline const QString PerguntaExcluirMarkup =
    QStringLiteral("Tem certeza que deseja remover o registro de markup deste produto?");

}  // namespace produtos
}  // namespace zenta
