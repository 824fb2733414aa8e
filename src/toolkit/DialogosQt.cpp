/*
 * Puts the program's messages, prompts and modal windows on screen as real Qt dialogs, translating
 * its kinds, button sets and answers to Qt's and back. Each call holds its caller in a nested
 * event loop until the user closes the box. Messages and prompts take the active window as parent,
 * while modal() runs the caller's own dialog and maps its result code.
 */
#include "toolkit/DialogosQt.h"

#include <QApplication>
#include <QDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

namespace zenta {

namespace {

QMessageBox::Icon icone(TipoMensagem tipo)
{
    switch (tipo) {
    case TipoMensagem::Informacao: return QMessageBox::Information;
    case TipoMensagem::Aviso: return QMessageBox::Warning;
    case TipoMensagem::Erro: return QMessageBox::Critical;
    case TipoMensagem::Confirmacao: return QMessageBox::Question;
    case TipoMensagem::Simples: break;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

Resposta DialogosQt::mensagem(TipoMensagem tipo, const QString& titulo, const QString& texto, Botoes botoes)
{
    // The system's texts break lines with a lone carriage return, which a label does not show.
    QString mostrado = texto;
    // The pair goes first: replacing lone returns first would turn each "\r\n" into two line
    // breaks.
    mostrado.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QMessageBox caixa(icone(tipo), titulo.isEmpty() ? legendaPadrao(tipo) : titulo, mostrado,
                      QMessageBox::NoButton, QApplication::activeWindow());
    switch (botoes) {
    case Botoes::Ok:
        caixa.setStandardButtons(QMessageBox::Ok);
        caixa.setEscapeButton(QMessageBox::Ok);
        break;
    case Botoes::OkCancelar:
        caixa.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        caixa.setDefaultButton(QMessageBox::Ok);
        break;
    case Botoes::SimNao:
        caixa.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        caixa.setDefaultButton(QMessageBox::Yes);
        // Esc or closing the window answers No, so dismissing a question does not count as
        // consent.
        caixa.setEscapeButton(QMessageBox::No);
        break;
    }
    switch (caixa.exec()) {
    case QMessageBox::Yes: return Resposta::Sim;
    case QMessageBox::No: return Resposta::Nao;
    case QMessageBox::Ok: return Resposta::Ok;
    // Cancel lands here, together with any result that is not Yes, No or Ok.
    default: return Resposta::Cancelar;
    }
}

QString DialogosQt::entrada(const QString& titulo, const QString& prompt, const QString& padrao)
{
    bool ok = false;
    const QString texto = QInputDialog::getText(QApplication::activeWindow(), titulo, prompt,
                                                QLineEdit::Normal, padrao, &ok);
    // Cancelling gives back padrao, so the caller cannot tell it from accepting the default; an
    // accepted empty text comes back empty.
    return ok ? texto : padrao;
}

Resposta DialogosQt::modal(QDialog& janela) { return respostaModal(janela.exec()); }

}  // namespace zenta
