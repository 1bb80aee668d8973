import QtQuick

// What the composer asks of a file picker: open(source) with "file", "gallery", "camera" or
// "document", and picked(urls) once the user chose. The app's picker is ComposerFilePicker;
// tests give one that answers at once.
Item {
    id: root
    signal openRequested(string source)
    signal picked(var files)

    function open(source) { root.openRequested(source) }
}
