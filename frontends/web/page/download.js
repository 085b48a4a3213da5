// Offers bytes or text to the player as a file, through a link clicked on their behalf.

export function offerDownload(name, data, type) {
  const url = URL.createObjectURL(new Blob([data], {type}));
  const link = document.createElement('a');
  link.href = url;
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
  // Some browsers start reading the link only after the click has returned.
  setTimeout(() => URL.revokeObjectURL(url), 10000);
}
