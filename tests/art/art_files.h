/*
 * Locates and loads the committed resource files for the art tests, by names relative to the
 * directory in the build's VOLPARA_RESOURCES macro.
 */
#pragma once

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>

inline QString resourcePath(const QString& name) {
    return QStringLiteral(VOLPARA_RESOURCES "/") + name;
}

inline QByteArray readResource(const QString& name) {
    QFile file(resourcePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline QImage loadPicture(const QString& name) {
    return QImage(resourcePath(name));
}
