<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>AppModel</name>
    <message>
        <location filename="../src/model/AppModelChoice.cpp" line="+177"/>
        <source>No contacts with an address</source>
        <translation>Aucun contact avec une adresse</translation>
    </message>
    <message numerus="yes">
        <location line="+3"/>
        <source>All %n contacts</source>
        <translation>
            <numerusform>%n contact</numerusform>
            <numerusform>Tous les %n contacts</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>%1 of %n contacts</source>
        <translation>
            <numerusform>%1 sur %n contact</numerusform>
            <numerusform>%1 sur %n contacts</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+7"/>
        <source>%n duplicates skipped</source>
        <translation>
            <numerusform>%n doublon ignoré</numerusform>
            <numerusform>%n doublons ignorés</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../src/model/AppModelDesigns.cpp" line="+82"/>
        <source>Unsaved Design</source>
        <translation>Modèle non enregistré</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 (Edited)</source>
        <extracomment>The designs menu&apos;s title for a design changed since it was saved: &quot;Kitchen (Edited)&quot;</extracomment>
        <translation>%1 (modifié)</translation>
    </message>
    <message>
        <location line="+10"/>
        <location line="+92"/>
        <source>Couldn’t save the design “%1”.</source>
        <translation>Impossible d’enregistrer le modèle «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <location line="+12"/>
        <location filename="../src/model/AppModelSheets.cpp" line="+150"/>
        <source>Import</source>
        <translation>Importer</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Label Design</source>
        <extracomment>The name an exported design gets when no saved design is in use</extracomment>
        <translation>Modèle d’étiquette</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Export</source>
        <translation>Exporter</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Couldn’t export the design.</source>
        <translation>Impossible d’exporter le modèle.</translation>
    </message>
    <message>
        <location filename="../src/model/AppModelExport.cpp" line="+27"/>
        <location filename="../src/model/AppModelOutput.cpp" line="+85"/>
        <source>Couldn’t save %1.</source>
        <translation>Impossible d’enregistrer %1.</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Save Spreadsheet</source>
        <translation>Enregistrer le tableau</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Choose</source>
        <translation>Choisir</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>%1 couldn’t be used as a picture.</source>
        <translation>%1 ne peut pas servir d’image.</translation>
    </message>
    <message>
        <location filename="../src/model/AppModelOpen.cpp" line="+72"/>
        <source>“That file” can’t be opened. Drop a .vcf, .xlsx or .csv file.</source>
        <translation>«&#xa0;Ce fichier&#xa0;» ne peut pas être ouvert. Déposez un fichier .vcf, .xlsx ou .csv.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 can’t be opened. Drop a .vcf, .xlsx or .csv file.</source>
        <translation>%1 ne peut pas être ouvert. Déposez un fichier .vcf, .xlsx ou .csv.</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Couldn’t read %1.</source>
        <translation>Impossible de lire %1.</translation>
    </message>
    <message>
        <location line="+46"/>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <location filename="../src/model/AppModelOutput.cpp" line="-63"/>
        <source>%1 – %2</source>
        <extracomment>The print job&apos;s title and the proposed file name: &quot;Friends – Avery 5160&quot;</extracomment>
        <translation>%1 – %2</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Couldn’t start printing.</source>
        <translation>Impossible de lancer l’impression.</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Save Label Sheet</source>
        <translation>Enregistrer la planche</translation>
    </message>
    <message>
        <location filename="../src/model/AppModelSheets.cpp" line="-69"/>
        <source>Couldn’t save the label sheet “%1”.</source>
        <translation>Impossible d’enregistrer la planche «&#xa0;%1&#xa0;».</translation>
    </message>
</context>
<context>
    <name>CSVReader</name>
    <message>
        <location filename="../src/contacts/CSVReader.cpp" line="+38"/>
        <source>Couldn’t read %1.</source>
        <translation>Impossible de lire %1.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Couldn’t read the text in %1.</source>
        <translation>Impossible de lire le texte de %1.</translation>
    </message>
</context>
<context>
    <name>Cli</name>
    <message>
        <location filename="../cli/CliSupport.cpp" line="+25"/>
        <source>usage: quillo-cli table FILE [-o OUT.xlsx]
       quillo-cli contacts FILE… [--region CC]
       quillo-cli labels FILE… -o OUT.pdf|OUT.docx [--template ID] [--sheet FILE]
                  [--design FILE.quillo] [--repeat [ID]] [--start N] [--copies N]
                  [--outlines] [--region CC]
                  [--skip-duplicates] [--only IDS] [--exclude IDS] [--match TEXT]
       quillo-cli spreadsheet FILE… -o OUT.xlsx [--include-without-address]
                  [--region CC] [--skip-duplicates] [--only IDS] [--exclude IDS]
                  [--match TEXT]
       quillo-cli templates
       quillo-cli --help | --version
</source>
        <extracomment>The command names and options stay as they are; FILE, OUT and the like may be translated</extracomment>
        <translation>usage&#xa0;: quillo-cli table FICHIER [-o SORTIE.xlsx]
        quillo-cli contacts FICHIER… [--region CC]
        quillo-cli labels FICHIER… -o SORTIE.pdf|SORTIE.docx [--template ID] [--sheet FICHIER]
                   [--design FICHIER.quillo] [--repeat [ID]] [--start N] [--copies N]
                   [--outlines] [--region CC]
                   [--skip-duplicates] [--only IDS] [--exclude IDS] [--match TEXTE]
        quillo-cli spreadsheet FICHIER… -o SORTIE.xlsx [--include-without-address]
                   [--region CC] [--skip-duplicates] [--only IDS] [--exclude IDS]
                   [--match TEXTE]
        quillo-cli templates
        quillo-cli --help | --version
</translation>
    </message>
    <message>
        <location line="+66"/>
        <source>Couldn’t save %1.</source>
        <translation>Impossible d’enregistrer %1.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1 needs a value</source>
        <translation>%1 attend une valeur</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>--region needs a two-letter region code</source>
        <translation>--region attend un code de région de deux lettres</translation>
    </message>
    <message>
        <location line="+12"/>
        <location filename="../cli/TableCommand.cpp" line="+113"/>
        <source>unknown option %1</source>
        <translation>option inconnue %1</translation>
    </message>
    <message>
        <location line="+72"/>
        <source>%1 needs contact ids separated by commas, as quillo-cli contacts prints them</source>
        <translation>%1 attend des identifiants de contacts séparés par des virgules, tels que quillo-cli contacts les affiche</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>no contact has id %1</source>
        <translation>aucun contact n’a l’identifiant %1</translation>
    </message>
    <message>
        <location filename="../cli/ContactsCommand.cpp" line="+181"/>
        <source>contacts needs at least one file</source>
        <translation>contacts attend au moins un fichier</translation>
    </message>
    <message>
        <location filename="../cli/LabelsCommand.cpp" line="+95"/>
        <source>--start takes a label number from 1</source>
        <translation>--start attend un numéro d’étiquette à partir de 1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>--copies takes a number from 1 to %1</source>
        <translation>--copies attend un nombre de 1 à %1</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>labels needs at least one contact file</source>
        <translation>labels attend au moins un fichier de contacts</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>labels needs -o OUT.pdf or -o OUT.docx</source>
        <translation>labels attend -o SORTIE.pdf ou -o SORTIE.docx</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>the output must end in .pdf or .docx</source>
        <translation>le fichier de sortie doit se terminer par .pdf ou .docx</translation>
    </message>
    <message>
        <location line="+40"/>
        <source>Couldn’t read %1.</source>
        <translation>Impossible de lire %1.</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>%1 holds no label sheet %2</source>
        <translation>%1 ne contient aucune planche d’étiquettes %2</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>%1 holds %2 label sheets; name one with --template: %3</source>
        <translation>%1 contient %2 planches d’étiquettes&#xa0;; indiquez-en une avec --template&#xa0;: %3</translation>
    </message>
    <message>
        <location line="+44"/>
        <source>no contact with an address has id %1</source>
        <translation>aucun contact avec une adresse n’a l’identifiant %1</translation>
    </message>
    <message>
        <location line="+58"/>
        <source>unknown template %1 (see quillo-cli templates)</source>
        <translation>modèle inconnu %1 (voir quillo-cli templates)</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>--start %1 is past the last label of %2 (%3 per sheet)</source>
        <translation>--start %1 dépasse la dernière étiquette de %2 (%3 par planche)</translation>
    </message>
    <message>
        <location filename="../cli/main.cpp" line="+52"/>
        <source>unknown command %1</source>
        <translation>commande inconnue %1</translation>
    </message>
    <message>
        <location filename="../cli/SpreadsheetCommand.cpp" line="+40"/>
        <source>spreadsheet needs at least one file</source>
        <translation>spreadsheet attend au moins un fichier</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>spreadsheet needs -o OUT.xlsx</source>
        <translation>spreadsheet attend -o SORTIE.xlsx</translation>
    </message>
    <message>
        <location filename="../cli/TableCommand.cpp" line="+4"/>
        <source>table reads one file</source>
        <translation>table lit un seul fichier</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>table needs a file</source>
        <translation>table attend un fichier</translation>
    </message>
    <message>
        <location filename="../cli/TemplatesCommand.cpp" line="+43"/>
        <source>templates takes no arguments</source>
        <translation>templates ne prend aucun argument</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <location filename="../app/CommandLine.cpp" line="+14"/>
        <source>usage: quillo [FILE…]

Opens contact files (.vcf, .vcard, .csv, .tsv, .txt, .xlsx) and label designs (.quillo)
in Quillo&apos;s window. When a Quillo window is open already, the files go to it.

  -h, --help   print this help and exit
  --version    print the version and exit
  --           every argument after it is a file, even one that starts with &apos;-&apos;

Qt&apos;s own options, such as -platform NAME, work too. quillo-cli does the same jobs
without a window.
</source>
        <extracomment>The options stay as they are; FILE and NAME may be translated</extracomment>
        <translation>usage&#xa0;: quillo [FICHIER…]

Ouvre des fichiers de contacts (.vcf, .vcard, .csv, .tsv, .txt, .xlsx) et des modèles
d’étiquette (.quillo) dans la fenêtre de Quillo. Si une fenêtre de Quillo est déjà ouverte,
les fichiers y vont.

  -h, --help   affiche cette aide et quitte
  --version    affiche la version et quitte
  --           chaque argument qui suit est un fichier, même s’il commence par «&#xa0;-&#xa0;»

Les options propres à Qt, comme -platform NOM, fonctionnent aussi. quillo-cli fait les mêmes
travaux sans fenêtre.
</translation>
    </message>
    <message>
        <location line="+50"/>
        <source>unknown option %1</source>
        <translation>option inconnue %1</translation>
    </message>
</context>
<context>
    <name>ContactChoice</name>
    <message>
        <location filename="../src/contacts/ContactChoice.cpp" line="+67"/>
        <source>No contacts are selected.</source>
        <translation>Aucun contact n’est sélectionné.</translation>
    </message>
</context>
<context>
    <name>ContactListModel</name>
    <message>
        <location filename="../src/model/ContactListModel.cpp" line="+202"/>
        <source>No address: gets no label</source>
        <translation>Pas d’adresse&#xa0;: pas d’étiquette</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Duplicate of %1 (%2)</source>
        <translation>Doublon de %1 (%2)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Duplicate</source>
        <translation>Doublon</translation>
    </message>
    <message>
        <location line="+41"/>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>City</source>
        <translation>Ville</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Country</source>
        <translation>Pays</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>File</source>
        <translation>Fichier</translation>
    </message>
    <message numerus="yes">
        <location line="+73"/>
        <source>%n selected</source>
        <translation>
            <numerusform>%n sélectionné</numerusform>
            <numerusform>%n sélectionnés</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>%n shown</source>
        <translation>
            <numerusform>%n affiché</numerusform>
            <numerusform>%n affichés</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>%n total</source>
        <translation>
            <numerusform>%n au total</numerusform>
            <numerusform>%n au total</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ContactLoader</name>
    <message>
        <location filename="../src/contacts/ContactLoader.cpp" line="+119"/>
        <source>No contacts were found in that file.</source>
        <translation>Aucun contact n’a été trouvé dans ce fichier.</translation>
    </message>
    <message numerus="yes">
        <location line="+26"/>
        <source>%n files</source>
        <translation>
            <numerusform>%n fichier</numerusform>
            <numerusform>%n fichiers</numerusform>
        </translation>
    </message>
    <message>
        <location line="+12"/>
        <source>%1 · %2</source>
        <extracomment>The loaded file&apos;s summary: &quot;31 contacts · 30 with an address&quot;</extracomment>
        <translation>%1 · %2</translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>%n contacts</source>
        <translation>
            <numerusform>%n contact</numerusform>
            <numerusform>%n contacts</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+2"/>
        <source>%n with an address</source>
        <translation>
            <numerusform>%n avec une adresse</numerusform>
            <numerusform>%n avec une adresse</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ContactRecord</name>
    <message>
        <location filename="../src/contacts/ContactRecord.cpp" line="+176"/>
        <source>No Name</source>
        <extracomment>The name a contact without a name or a street is listed under</extracomment>
        <translation>Sans nom</translation>
    </message>
</context>
<context>
    <name>ContactsDialog</name>
    <message>
        <location filename="../src/ui/ContactsDialog.cpp" line="+39"/>
        <source>Duplicate</source>
        <translation>Doublon</translation>
    </message>
    <message>
        <location line="+44"/>
        <location line="+17"/>
        <source>Contacts</source>
        <translation>Contacts</translation>
    </message>
    <message>
        <location line="-8"/>
        <source>Search names, addresses, cities…</source>
        <translation>Rechercher des noms, des adresses, des villes…</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Search contacts</source>
        <translation>Rechercher des contacts</translation>
    </message>
    <message>
        <location line="+42"/>
        <source>Select All</source>
        <translation>Tout sélectionner</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Select None</source>
        <translation>Tout désélectionner</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Invert</source>
        <translation>Inverser</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Check every contact shown</source>
        <translation>Cocher tous les contacts affichés</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Uncheck every contact shown</source>
        <translation>Décocher tous les contacts affichés</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Check the contacts shown that are unchecked, and uncheck the others</source>
        <translation>Cocher les contacts affichés qui ne le sont pas et décocher les autres</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Skip Duplicates</source>
        <translation>Ignorer les doublons</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Leave out contacts with the same name and address as one above them; a duplicate can still be checked by hand</source>
        <translation>Laisser de côté les contacts qui ont le même nom et la même adresse qu’un contact plus haut&#xa0;; un doublon peut toujours être coché à la main</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Contact counts</source>
        <translation>Nombre de contacts</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Done</source>
        <translation>Terminé</translation>
    </message>
    <message numerus="yes">
        <location line="+40"/>
        <source>%n found</source>
        <translation>
            <numerusform>%n trouvé</numerusform>
            <numerusform>%n trouvés</numerusform>
        </translation>
    </message>
    <message>
        <location line="+0"/>
        <source>None found</source>
        <translation>Aucun résultat</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>No contacts match “%1”.</source>
        <translation>Aucun contact ne correspond à «&#xa0;%1&#xa0;».</translation>
    </message>
</context>
<context>
    <name>CustomSheet</name>
    <message>
        <location filename="../src/labels/CustomSheet.cpp" line="+59"/>
        <source>%1 isn’t a Quillo label sheet.</source>
        <translation>%1 n’est pas une planche d’étiquettes Quillo.</translation>
    </message>
</context>
<context>
    <name>DesignPanel</name>
    <message>
        <location filename="../src/ui/DesignPanel.cpp" line="+322"/>
        <source>Reset Design</source>
        <translation>Réinitialiser le modèle</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>Design</source>
        <translation>Modèle</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Text</source>
        <translation>Texte</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+2"/>
        <source>Font</source>
        <translation>Police</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Auto size</source>
        <translation>Taille automatique</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Bold first line</source>
        <translation>Première ligne en gras</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Alignment</source>
        <translation>Alignement</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+1"/>
        <source>Left</source>
        <translation>Gauche</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+1"/>
        <source>Center</source>
        <translation>Centré</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Layout</source>
        <translation>Disposition</translation>
    </message>
    <message>
        <location line="+10"/>
        <location line="+1"/>
        <source>Insert Field</source>
        <translation>Insérer un champ</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Reset</source>
        <translation>Réinitialiser</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Every label follows this one. Lines whose fields are empty are left out.</source>
        <translation>Toutes les étiquettes suivent celle-ci. Les lignes dont les champs sont vides sont omises.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Image</source>
        <translation>Image</translation>
    </message>
    <message>
        <location line="+7"/>
        <location line="+96"/>
        <source>Choose Image…</source>
        <translation>Choisir une image…</translation>
    </message>
    <message>
        <location line="-95"/>
        <source>Remove</source>
        <translation>Retirer</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Appears to the left of the text.</source>
        <translation>S’affiche à gauche du texte.</translation>
    </message>
    <message>
        <location line="+78"/>
        <source>“%1” isn’t installed; the labels use %2.</source>
        <translation>«&#xa0;%1&#xa0;» n’est pas installée&#xa0;; les étiquettes utilisent %2.</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Change…</source>
        <translation>Changer…</translation>
    </message>
</context>
<context>
    <name>DesignsMenu</name>
    <message>
        <location filename="../src/ui/DesignsMenu.cpp" line="+82"/>
        <source>Design: %1</source>
        <translation>Modèle&#xa0;: %1</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Save Design…</source>
        <translation>Enregistrer le modèle…</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Revert to Saved</source>
        <translation>Revenir à la version enregistrée</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Import…</source>
        <translation>Importer…</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Export…</source>
        <translation>Exporter…</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Show Designs Folder</source>
        <translation>Afficher le dossier des modèles</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Delete “%1”…</source>
        <translation>Supprimer «&#xa0;%1&#xa0;»…</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>Delete Design</source>
        <translation>Supprimer le modèle</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Delete “%1”?</source>
        <translation>Supprimer «&#xa0;%1&#xa0;»&#xa0;?</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The design moves to the Trash. Your labels and contacts aren’t affected.</source>
        <translation>Le modèle est placé dans la corbeille. Vos étiquettes et vos contacts ne sont pas touchés.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Move to Trash</source>
        <translation>Mettre à la corbeille</translation>
    </message>
</context>
<context>
    <name>DropZone</name>
    <message>
        <location filename="../src/ui/Sidebar.cpp" line="+39"/>
        <source>Contact file</source>
        <translation>Fichier de contacts</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>Drop your contacts here</source>
        <translation>Déposez vos contacts ici</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>A .vcf from your address book, or an .xlsx or .csv</source>
        <translation>Un .vcf de votre carnet d’adresses, ou un .xlsx ou un .csv</translation>
    </message>
    <message>
        <location line="+16"/>
        <location line="+53"/>
        <source>Choose File…</source>
        <translation>Choisir un fichier…</translation>
    </message>
    <message>
        <location line="-51"/>
        <source>Try Sample Contacts</source>
        <translation>Essayer des contacts d’exemple</translation>
    </message>
    <message>
        <location line="+51"/>
        <source>Choose Another…</source>
        <translation>En choisir un autre…</translation>
    </message>
</context>
<context>
    <name>FontSizeStepper</name>
    <message>
        <location filename="../src/ui/DesignPanel.cpp" line="-450"/>
        <source>Font size</source>
        <translation>Taille de police</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>pt</source>
        <extracomment>Points, the unit of font sizes, as in &quot;10.5 pt&quot;</extracomment>
        <translation>pt</translation>
    </message>
</context>
<context>
    <name>GLabelsTemplates</name>
    <message>
        <location filename="../src/labels/GLabelsTemplates.cpp" line="+224"/>
        <source>%1 isn’t a gLabels template file.</source>
        <translation>%1 n’est pas un fichier de modèles gLabels.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1 holds no rectangular label sheet that Quillo can use.</source>
        <translation>%1 ne contient aucune planche d’étiquettes rectangulaires utilisable par Quillo.</translation>
    </message>
</context>
<context>
    <name>HelpButton</name>
    <message>
        <location filename="../src/ui/Sidebar.cpp" line="+93"/>
        <location line="+1"/>
        <source>Watch the Quillo video</source>
        <translation>Regarder la vidéo de Quillo</translation>
    </message>
</context>
<context>
    <name>ImageWell</name>
    <message>
        <location filename="../src/ui/DesignPanel.cpp" line="+48"/>
        <source>Picture</source>
        <translation>Image</translation>
    </message>
</context>
<context>
    <name>LabelSheet</name>
    <message>
        <location filename="../src/labels/LabelSheet.cpp" line="+146"/>
        <source>%1 · %2</source>
        <extracomment>The preview&apos;s summary: &quot;31 labels · 2 sheets&quot;</extracomment>
        <translation>%1 · %2</translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>%n labels</source>
        <translation>
            <numerusform>%n étiquette</numerusform>
            <numerusform>%n étiquettes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>%n sheets</source>
        <translation>
            <numerusform>%n planche</numerusform>
            <numerusform>%n planches</numerusform>
        </translation>
    </message>
    <message>
        <location line="+6"/>
        <source>None of these contacts have a mailing address.</source>
        <translation>Aucun de ces contacts n’a d’adresse postale.</translation>
    </message>
</context>
<context>
    <name>LabelSheetDialog</name>
    <message>
        <location filename="../src/ui/LabelSheetDialog.cpp" line="+85"/>
        <source>New Label Sheet</source>
        <translation>Nouvelle planche d’étiquettes</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Edit Label Sheet</source>
        <translation>Modifier la planche d’étiquettes</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Name:</source>
        <translation>&amp;Nom&#xa0;:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>US Letter</source>
        <translation>US Letter</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>A4</source>
        <translation>A4</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Custom size</source>
        <translation>Taille personnalisée</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Page size</source>
        <translation>Format de page</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Page:</source>
        <translation>&amp;Page&#xa0;:</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Page width</source>
        <translation>Largeur de la page</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Page height</source>
        <translation>Hauteur de la page</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Page si&amp;ze:</source>
        <translation>&amp;Format de page&#xa0;:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Millimetres</source>
        <translation>Millimètres</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Inches</source>
        <translation>Pouces</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Units</source>
        <translation>Unités</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Units:</source>
        <translation>&amp;Unité&#xa0;:</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Columns</source>
        <translation>Colonnes</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Rows</source>
        <translation>Rangées</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Columns × rows:</source>
        <translation>&amp;Colonnes × rangées&#xa0;:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Label width</source>
        <translation>Largeur de l’étiquette</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Label height</source>
        <translation>Hauteur de l’étiquette</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Label size:</source>
        <translation>Taille de l’é&amp;tiquette&#xa0;:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Top margin</source>
        <translation>Marge supérieure</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Left margin</source>
        <translation>Marge gauche</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Top margin:</source>
        <translation>Marge &amp;supérieure&#xa0;:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>L&amp;eft margin:</source>
        <translation>Marge &amp;gauche&#xa0;:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Horizontal pitch</source>
        <translation>Pas horizontal</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Vertical pitch</source>
        <translation>Pas vertical</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Horizontal pitch:</source>
        <translation>Pas &amp;horizontal&#xa0;:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Vertical pitch:</source>
        <translation>Pas &amp;vertical&#xa0;:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The margins are from the page&apos;s edges to the first label; a pitch is from one label&apos;s edge to the next one&apos;s.</source>
        <translation>Les marges vont des bords de la page à la première étiquette&#xa0;; un pas va du bord d’une étiquette à celui de la suivante.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Problem</source>
        <translation>Problème</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>My Label Sheet</source>
        <translation>Ma planche d’étiquettes</translation>
    </message>
    <message>
        <location line="+124"/>
        <source>Give the sheet a name.</source>
        <translation>Donnez un nom à la planche.</translation>
    </message>
</context>
<context>
    <name>LabelTemplate</name>
    <message>
        <location filename="../src/labels/LabelTemplate.cpp" line="+25"/>
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Clear Address</source>
        <translation>Adresse, transparente</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Return Address</source>
        <translation>Adresse d’expéditeur</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Shipping</source>
        <translation>Expédition</translation>
    </message>
    <message>
        <location line="+168"/>
        <source>%1 · %2</source>
        <extracomment>A label sheet in the picker: &quot;Avery 5160 · Address&quot;</extracomment>
        <translation>%1 · %2</translation>
    </message>
    <message numerus="yes">
        <location line="+14"/>
        <source>%1 · %n per sheet</source>
        <extracomment>A label sheet&apos;s size and count: 1&quot; × 2⅝&quot; · 30 per sheet</extracomment>
        <translation>
            <numerusform>%1 · %n par planche</numerusform>
            <numerusform>%1 · %n par planche</numerusform>
        </translation>
    </message>
    <message>
        <location line="+71"/>
        <source>A label sheet needs at least one column and one row.</source>
        <translation>Une planche d’étiquettes doit avoir au moins une colonne et une rangée.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>A label sheet can have at most 100 columns and 100 rows.</source>
        <translation>Une planche d’étiquettes peut avoir au plus 100 colonnes et 100 rangées.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The page needs a width and a height.</source>
        <translation>La page doit avoir une largeur et une hauteur.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The page can be at most 22 inches (558.8 mm) on a side.</source>
        <translation>Chaque côté de la page peut mesurer au plus 22 pouces (558,8&#xa0;mm).</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The labels need a width and a height.</source>
        <translation>Les étiquettes doivent avoir une largeur et une hauteur.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The margins can’t be negative.</source>
        <translation>Les marges ne peuvent pas être négatives.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The labels overlap: the horizontal pitch is less than the label width.</source>
        <translation>Les étiquettes se chevauchent&#xa0;: le pas horizontal est inférieur à la largeur de l’étiquette.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The labels overlap: the vertical pitch is less than the label height.</source>
        <translation>Les étiquettes se chevauchent&#xa0;: le pas vertical est inférieur à la hauteur de l’étiquette.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The labels run off the right edge of the page.</source>
        <translation>Les étiquettes dépassent le bord droit de la page.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The labels run off the bottom edge of the page.</source>
        <translation>Les étiquettes dépassent le bord inférieur de la page.</translation>
    </message>
</context>
<context>
    <name>LayoutEditor</name>
    <message>
        <location filename="../src/ui/DesignPanel.cpp" line="-123"/>
        <source>Layout</source>
        <translation>Disposition</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <location filename="../src/ui/MainWindow.cpp" line="+168"/>
        <location line="+64"/>
        <source>Quillo</source>
        <translation>Quillo</translation>
    </message>
    <message>
        <location line="-35"/>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Open…</source>
        <translation>Ouvrir…</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Import Design…</source>
        <translation>Importer un modèle…</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Export Design…</source>
        <translation>Exporter le modèle…</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Print Labels…</source>
        <translation>Imprimer les étiquettes…</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Quit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Watch the Quillo Video</source>
        <translation>Regarder la vidéo de Quillo</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Check for Updates…</source>
        <translation>Rechercher des mises à jour…</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+47"/>
        <source>About Quillo</source>
        <translation>À propos de Quillo</translation>
    </message>
    <message>
        <location line="-29"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>&lt;h3&gt;Quillo %1&lt;/h3&gt;&lt;p&gt;Turns contact files into sheets of address labels.&lt;/p&gt;&lt;p&gt;Postal address layouts: Google’s address format data from the libaddressinput project (https://github.com/google/libaddressinput), © Google Inc., licensed under CC BY 4.0 (https://creativecommons.org/licenses/by/4.0/).&lt;/p&gt;&lt;p&gt;Label sheet measurements: the manufacturers&apos; measurements as collected in the gLabels template database (https://github.com/jimevins/glabels-qt, GPL-2.0-or-later).&lt;/p&gt;</source>
        <translation>&lt;h3&gt;Quillo %1&lt;/h3&gt;&lt;p&gt;Transforme des fichiers de contacts en planches d’étiquettes d’adresse.&lt;/p&gt;&lt;p&gt;Présentation des adresses postales&#xa0;: les données de formats d’adresse de Google issues du projet libaddressinput (https://github.com/google/libaddressinput), © Google Inc., sous licence CC BY 4.0 (https://creativecommons.org/licenses/by/4.0/).&lt;/p&gt;&lt;p&gt;Dimensions des planches d’étiquettes&#xa0;: les dimensions des fabricants telles que les rassemble la base de modèles de gLabels (https://github.com/jimevins/glabels-qt, GPL-2.0-or-later).&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>PDFPreview</name>
    <message>
        <location filename="../src/ui/PreviewPane.cpp" line="+98"/>
        <source>Label sheet preview</source>
        <translation>Aperçu de la planche d’étiquettes</translation>
    </message>
</context>
<context>
    <name>PreviewPane</name>
    <message>
        <location line="+157"/>
        <source>Some characters can’t be printed with the installed fonts</source>
        <translation>Certains caractères ne peuvent pas être imprimés avec les polices installées</translation>
    </message>
    <message>
        <location line="+12"/>
        <location line="+1"/>
        <source>Updating the preview</source>
        <translation>Mise à jour de l’aperçu</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Print at 100% scale</source>
        <translation>Imprimer en taille réelle (100&#xa0;%)</translation>
    </message>
    <message>
        <location line="+45"/>
        <source>Your labels will appear here</source>
        <translation>Vos étiquettes apparaîtront ici</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>No contacts are selected</source>
        <translation>Aucun contact n’est sélectionné</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>None of these contacts have a mailing address</source>
        <translation>Aucun de ces contacts n’a d’adresse postale</translation>
    </message>
</context>
<context>
    <name>SaveDesignDialog</name>
    <message>
        <location filename="../src/ui/DesignsMenu.cpp" line="-117"/>
        <location line="+5"/>
        <source>Save Design</source>
        <translation>Enregistrer le modèle</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Saves the label type, text settings, layout and image. Using an existing name replaces that design.</source>
        <translation>Enregistre le type d’étiquette, les réglages du texte, la disposition et l’image. Un nom existant remplace le modèle de ce nom.</translation>
    </message>
    <message>
        <location line="+8"/>
        <location line="+1"/>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>SavedBanner</name>
    <message>
        <location filename="../src/ui/Sidebar.cpp" line="-46"/>
        <source>Show in Folder</source>
        <translation>Afficher dans le dossier</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
</context>
<context>
    <name>SavedDesign</name>
    <message>
        <location filename="../src/designs/SavedDesign.cpp" line="+130"/>
        <source>%1 isn’t a Quillo design.</source>
        <translation>%1 n’est pas un modèle Quillo.</translation>
    </message>
</context>
<context>
    <name>SheetDrawing</name>
    <message>
        <location filename="../src/ui/LabelSheetDialog.cpp" line="-276"/>
        <source>Drawing of the sheet</source>
        <translation>Dessin de la planche</translation>
    </message>
</context>
<context>
    <name>Sidebar</name>
    <message>
        <location filename="../src/ui/Sidebar.cpp" line="+129"/>
        <source>Choose Contacts…</source>
        <translation>Choisir les contacts…</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Labels</source>
        <translation>Étiquettes</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Repeat one contact</source>
        <translation>Répéter un contact</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Contact</source>
        <translation>Contact</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Where the first label goes on a partly used sheet</source>
        <translation>L’emplacement de la première étiquette sur une planche déjà entamée</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Start at label</source>
        <translation>&amp;Commencer à l’étiquette</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Each label is printed this many times, one after another</source>
        <translation>Chaque étiquette est imprimée autant de fois, l’une après l’autre</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>C&amp;opies of each label</source>
        <translation>C&amp;opies de chaque étiquette</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Create</source>
        <translation>Créer</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Save Spreadsheet</source>
        <translation>Enregistrer le tableau</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Include contacts without an address</source>
        <translation>Inclure les contacts sans adresse</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Save Label Sheet</source>
        <translation>Enregistrer la planche</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Print Labels…</source>
        <translation>Imprimer les étiquettes…</translation>
    </message>
</context>
<context>
    <name>Spinner</name>
    <message>
        <location filename="../src/ui/Controls.cpp" line="+120"/>
        <source>Loading</source>
        <translation>Chargement</translation>
    </message>
</context>
<context>
    <name>SpreadsheetImporter</name>
    <message>
        <location filename="../src/contacts/SpreadsheetImporter.cpp" line="+578"/>
        <source>Couldn’t find address columns in %1. Make sure the first row has headings like First Name, Last Name, Street Address, City, State and ZIP.</source>
        <translation>Impossible de trouver les colonnes d’adresse dans %1. Vérifiez que la première ligne contient des en-têtes comme Prénom, Nom, Adresse, Ville, Région et Code postal.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>%1 isn’t a file this app can read.</source>
        <translation>%1 n’est pas un fichier que cette application sait lire.</translation>
    </message>
</context>
<context>
    <name>TemplatePicker</name>
    <message>
        <location filename="../src/ui/TemplatePicker.cpp" line="+37"/>
        <source>My Label Sheets</source>
        <translation>Mes planches d’étiquettes</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>US Letter</source>
        <translation>US Letter</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>A4</source>
        <translation>A4</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Other Page Sizes</source>
        <translation>Autres formats de page</translation>
    </message>
    <message>
        <location line="+279"/>
        <source>Labels</source>
        <translation>Étiquettes</translation>
    </message>
    <message>
        <location line="+83"/>
        <source>Delete Label Sheet</source>
        <translation>Supprimer la planche d’étiquettes</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Delete the label sheet “%1”?</source>
        <translation>Supprimer la planche «&#xa0;%1&#xa0;»&#xa0;?</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Designs that use it keep its measurements and still print on it.</source>
        <translation>Les modèles qui l’utilisent gardent ses dimensions et s’impriment toujours dessus.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
</context>
<context>
    <name>TemplatePopup</name>
    <message>
        <location line="-289"/>
        <location line="+21"/>
        <source>Label sheets</source>
        <translation>Planches d’étiquettes</translation>
    </message>
    <message>
        <location line="-15"/>
        <source>Search by product number or size</source>
        <translation>Rechercher par référence ou par taille</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Search label sheets</source>
        <translation>Rechercher des planches d’étiquettes</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>New Label Sheet…</source>
        <translation>Nouvelle planche d’étiquettes…</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Import Label Sheets…</source>
        <translation>Importer des planches d’étiquettes…</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Edit…</source>
        <translation>Modifier…</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Delete…</source>
        <translation>Supprimer…</translation>
    </message>
</context>
<context>
    <name>Text</name>
    <message>
        <location filename="../src/core/Text.cpp" line="+308"/>
        <source>“%1”</source>
        <extracomment>A file name inside a message, in the language&apos;s quotation marks</extracomment>
        <translation>«&#xa0;%1&#xa0;»</translation>
    </message>
</context>
<context>
    <name>VCardConverter</name>
    <message>
        <location filename="../src/contacts/VCardConverter.cpp" line="+320"/>
        <source>%1 doesn’t look like a valid vCard file.</source>
        <translation>%1 ne semble pas être un fichier vCard valide.</translation>
    </message>
    <message>
        <location line="+43"/>
        <source>Couldn’t read %1.</source>
        <translation>Impossible de lire %1.</translation>
    </message>
</context>
<context>
    <name>VideoTipBanner</name>
    <message>
        <location filename="../src/ui/TipBanner.cpp" line="+52"/>
        <location line="+13"/>
        <source>New to Quillo?</source>
        <translation>Vous découvrez Quillo&#xa0;?</translation>
    </message>
    <message>
        <location line="-5"/>
        <source>Video</source>
        <translation>Vidéo</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Watch a short video that walks you through making your first sheet of labels.</source>
        <translation>Regardez une courte vidéo qui vous guide pas à pas jusqu’à votre première planche d’étiquettes.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Watch Video</source>
        <translation>Regarder la vidéo</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+1"/>
        <source>Hide this tip</source>
        <translation>Masquer cette astuce</translation>
    </message>
</context>
<context>
    <name>WidgetDialogs</name>
    <message>
        <location filename="../src/ui/WidgetDialogs.cpp" line="+22"/>
        <source>vCard</source>
        <translation>vCard</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Comma-separated text</source>
        <translation>Texte séparé par des virgules</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Tab-separated text</source>
        <translation>Texte séparé par des tabulations</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Excel workbook</source>
        <translation>Classeur Excel</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Image</source>
        <translation>Image</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>PDF</source>
        <translation>PDF</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Word Document</source>
        <translation>Document Word</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Quillo design</source>
        <translation>Modèle Quillo</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>gLabels template file</source>
        <translation>Fichier de modèles gLabels</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>All readable files</source>
        <translation>Tous les fichiers lisibles</translation>
    </message>
    <message>
        <location line="+43"/>
        <source>%1 already exists. Do you want to replace it?</source>
        <translation>%1 existe déjà. Voulez-vous le remplacer&#xa0;?</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Replace</source>
        <translation>Remplacer</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>Workspace</name>
    <message>
        <location filename="../src/ui/Workspace.cpp" line="+138"/>
        <source>Open in %1</source>
        <translation>Ouvrir dans %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
</context>
<context>
    <name>XLSXReader</name>
    <message>
        <location filename="../src/contacts/XLSXReader.cpp" line="+454"/>
        <source>%1 doesn’t look like a valid Excel file.</source>
        <translation>%1 ne semble pas être un fichier Excel valide.</translation>
    </message>
</context>
</TS>
